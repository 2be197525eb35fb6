#pragma once
// HTTP GETs with libcurl on one worker thread; answers come back through the main queue.
// libcurl (and the TLS, name-service and compression libraries it brings) is loaded, and the
// worker started, at the first request: a start that sends none maps none of them.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_queue.h"
#include "engine/services.h"

namespace platform {

class CurlHttp : public engine::Http {
 public:
  explicit CurlHttp(engine::MainQueue& queue);
  // Abandons requests in flight at once, a name lookup included (their `done` never runs), and
  // joins the worker.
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

  void run();  // the worker thread
  void start(Job job);
  void finish_done();
  void deliver(Job& job, engine::HttpResponse response);

  engine::MainQueue& queue_;
  std::mutex mutex_;  // guards multi_, incoming_, stopping_ and worker_, and every post
  // libcurl's CURLM* and CURL* (both void to C++ callers), so that curl.h stays out of here.
  void* multi_ = nullptr;  // made by the worker
  std::vector<Job> incoming_;
  bool stopping_ = false;
  std::map<void*, std::unique_ptr<Transfer>> active_;  // worker thread only
  std::condition_variable idle_;  // a worker without libcurl waits on it for requests to fail
  std::thread worker_;
};

}  // namespace platform
