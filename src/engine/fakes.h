#pragma once
// In-memory stand-ins for the platform services: what the tests use, and what the engine falls
// back on for a service the host did not provide.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/main_queue.h"
#include "engine/mutex.h"
#include "engine/services.h"

namespace engine {

class MemoryStore : public Store {
 public:
  int get(std::string_view key) const override;
  void set(std::string_view key, int value) override;
  void commit() override { ++commits; }
  std::vector<std::pair<std::string, int>> entries() const override;
  int commits = 0;

 private:
  std::map<std::string, int, std::less<>> values_;
};

class RecordingLog : public Log {
 public:
  void write(std::string_view line) override;
  std::vector<std::string> lines() const;
  bool contains(std::string_view fragment) const;

 private:
  mutable engine::Mutex mutex_;
  std::vector<std::string> lines_;
};

class FakeNetwork : public Network {
 public:
  Reachability reachability() const override { return state.load(); }
  std::atomic<Reachability> state{Reachability::Lan};
};

class FakeClock : public Clock {
 public:
  std::int64_t utc_now_ms() const override { return now_ms.load(); }
  std::atomic<std::int64_t> now_ms{1'798'000'000'000};
};

class FakeMemory : public Memory {
 public:
  int total_mb() const override { return mb; }
  int mb = 4096;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(std::string_view url) override;
  std::vector<std::string> opened;
};

// Answers every GET with `answer` on the next frame, or holds the request while `hold` is set.
class FakeHttp : public Http {
 public:
  FakeHttp() = default;
  explicit FakeHttp(MainQueue& queue) : queue_(&queue) {}
  void attach(MainQueue& queue) { queue_ = &queue; }
  void get(std::string url, int timeout_ms, std::function<void(const HttpResponse&)> done) override;
  void release();  // answers every held request
  HttpResponse answer{200, ""};
  bool hold = false;
  std::vector<std::string> requested;

 private:
  MainQueue* queue_ = nullptr;
  std::vector<std::function<void(const HttpResponse&)>> held_;
};

struct FakeServices {
  explicit FakeServices(MainQueue& q) : http(q) {}
  MemoryStore store;
  RecordingLog log;
  FakeNetwork network;
  FakeClock clock;
  FakeMemory memory;
  RecordingUrlOpener urls;
  FakeHttp http;
};

// http and https addresses only: the one check every opener applies before anything else.
bool is_web_address(std::string_view url);

}  // namespace engine
