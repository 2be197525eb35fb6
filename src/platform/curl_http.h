#pragma once
// HTTP GETs with libcurl, driven by jobs on an executor (a thread of its own unless given one);
// answers come back through the main queue. libcurl (and the TLS, name-service and compression
// libraries it brings) is loaded, and the executor's thread started, at the first request: a
// start that sends none maps none of them.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/executor.h"
#include "engine/main_queue.h"
#include "engine/services.h"

namespace platform {

class CurlHttp : public engine::Http {
 public:
  explicit CurlHttp(engine::MainQueue& queue, std::unique_ptr<engine::Executor> executor = nullptr);
  // Abandons requests in flight at once, a name lookup included (their `done` never runs), and
  // stops the executor.
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  void get(std::string url, int timeout_ms,
           std::function<void(const engine::HttpResponse&)> done) override;

 private:
  struct Job {
    std::string url;
    int timeout_ms = 0;
    std::function<void(const engine::HttpResponse&)> done;
  };

  struct Transfer;

  // One round of the transfers: a job on the executor, posted again while there is work.
  void turn();
  void post_turn();  // with the mutex held
  void start(Job job);
  void finish_done();
  void deliver(Job& job, engine::HttpResponse response);

  engine::MainQueue& queue_;
  std::mutex mutex_;  // guards multi_, incoming_, stopping_ and turning_, and every post
  // libcurl's CURLM* and CURL* (both void to C++ callers), so that curl.h stays out of here.
  void* multi_ = nullptr;  // made by the first turn
  bool multi_made_ = false;
  std::vector<Job> incoming_;
  bool stopping_ = false;
  bool turning_ = false;                               // a turn is posted or running
  std::map<void*, std::unique_ptr<Transfer>> active_;  // turns only
  std::unique_ptr<engine::Executor> executor_;
};

}  // namespace platform
