#pragma once
// HTTP GETs with libcurl on one worker thread; answers come back through the main queue.
#include <curl/curl.h>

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
  CURLM* multi_ = nullptr;
  std::mutex mutex_;  // guards incoming_ and stopping_, and every post to the queue
  std::vector<Job> incoming_;
  bool stopping_ = false;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread worker_;
};

}  // namespace platform
