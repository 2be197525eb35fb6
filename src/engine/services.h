#pragma once
// The platform services the game calls. platform/ implements them for real; tests and the
// headless console may replace any of them (see fakes.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Persistent integers by key. Reads come from a cache; writes are held until commit(), which
// the engine calls once at the end of every frame so that a frame's writes land together.
class Store {
 public:
  virtual ~Store() = default;
  virtual int get(std::string_view key) const = 0;  // 0 when never written
  virtual void set(std::string_view key, int value) = 0;
  virtual void commit() = 0;
  virtual std::vector<std::pair<std::string, int>> entries() const = 0;  // sorted by key
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

enum class Reachability { None, Carrier, Lan };
const char* to_string(Reachability r);
bool parse_reachability(std::string_view text, Reachability& out);

class Network {
 public:
  virtual ~Network() = default;
  virtual Reachability reachability() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t utc_now_ms() const = 0;  // milliseconds since the Unix epoch, UTC
};

class Memory {
 public:
  virtual ~Memory() = default;
  virtual int total_mb() const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens an http or https address in the user's browser; false (and logged) otherwise.
  virtual bool open(std::string_view url) = 0;
};

struct HttpResponse {
  int status = 0;     // HTTP status, 0 when no answer came
  std::string error;  // empty on an answer; else why there was none
};

class Http {
 public:
  virtual ~Http() = default;
  // One GET, off the main thread. `done` runs on the main thread during a later frame.
  virtual void get(std::string url, int timeout_ms,
                   std::function<void(const HttpResponse&)> done) = 0;
};

// Bundle handed to the engine. Every pointer must outlive the engine.
struct Services {
  Store* store = nullptr;
  Log* log = nullptr;
  Network* network = nullptr;
  Clock* clock = nullptr;
  Memory* memory = nullptr;
  UrlOpener* urls = nullptr;
  Http* http = nullptr;
};

}  // namespace engine
