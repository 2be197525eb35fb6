#include "platform/curl_http.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int kDefaultTimeoutMs = 10'000;  // for a caller that passes no timeout
constexpr int kConnectTimeoutMs = 5'000;
constexpr int kIdleWaitMs = 1'000;  // the worker wakes on new work anyway; this is a backstop
constexpr const char* kUserAgent = "capsort";

// Only the status matters; the body is read and dropped.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* make_transfer(const std::string& url, int timeout_ms, char* error_text) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  if (timeout_ms <= 0) timeout_ms = kDefaultTimeoutMs;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_ms));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min(timeout_ms, kConnectTimeoutMs)));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The answer of the address asked for, not of wherever it points: a captive portal's
  // redirect to its login page must not read as a 200.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
  // A name lookup runs in a thread of libcurl's own, which cannot be interrupted: without this,
  // dropping a transfer still looking up its name waits for the lookup, up to the resolver's
  // time-outs (seconds for a name server that never answers), and so would quitting the game.
  // With it the lookup is left to end by itself and the transfer goes at once.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  return easy;
}

}  // namespace

CurlHttp::CurlHttp(engine::MainQueue& queue) : queue_(queue) {
  init_curl_once();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

CurlHttp::~CurlHttp() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Transfers run inside the worker's curl_multi_poll, which this wakes at once: a server that
  // never answers costs the destructor nothing.
  curl_multi_wakeup(multi_);
  worker_.join();
  curl_multi_cleanup(multi_);
}

void CurlHttp::get(std::string url, int timeout_ms,
                   std::function<void(const engine::HttpResponse&)> done) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Job{std::move(url), timeout_ms, std::move(done)});
  }
  curl_multi_wakeup(multi_);
}

void CurlHttp::deliver(Job& job, engine::HttpResponse response) {
  // Posting under the lock that the destructor takes first means nothing is posted once
  // destruction has begun.
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  queue_.post([done = std::move(job.done), response = std::move(response)] { done(response); });
}

struct CurlHttp::Transfer {
  Job job;
  char error_text[CURL_ERROR_SIZE] = {};
};

void CurlHttp::run() {
  std::vector<Job> fresh;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
    }
    for (Job& job : fresh) start(std::move(job));
    fresh.clear();
    int running = 0;
    curl_multi_perform(multi_, &running);
    finish_done();
    curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
  }
  for (auto& [easy, transfer] : active_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
  }
  active_.clear();
}

void CurlHttp::start(Job job) {
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(job);
  CURL* easy = make_transfer(transfer->job.url, transfer->job.timeout_ms, transfer->error_text);
  if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    if (easy) curl_easy_cleanup(easy);
    deliver(transfer->job, {0, "could not start the request"});
    return;
  }
  active_.emplace(easy, std::move(transfer));
}

void CurlHttp::finish_done() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;  // `message` dies with the handle's removal
    auto found = active_.find(easy);
    curl_multi_remove_handle(multi_, easy);
    if (found == active_.end()) {
      curl_easy_cleanup(easy);
      continue;
    }
    engine::HttpResponse response;
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
    } else {
      response.error = curl_easy_strerror(result);
      if (const char* detail = found->second->error_text; *detail)
        response.error += std::string(" (") + detail + ")";
    }
    curl_easy_cleanup(easy);
    deliver(found->second->job, std::move(response));
    active_.erase(found);
  }
}

}  // namespace platform
