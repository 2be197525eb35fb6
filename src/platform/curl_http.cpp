#include "platform/curl_http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int kDefaultTimeoutMs = 10'000;  // for a caller that passes no timeout
constexpr int kConnectTimeoutMs = 5'000;
constexpr int kIdleWaitMs = 1'000;  // a turn wakes on new work anyway; this is a backstop
constexpr const char* kUserAgent = "capsort";

// Only the status matters; the body is read and dropped.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

// The calls this client makes, from libcurl loaded at run time, once for the process.
struct Curl {
  void* library = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  template <class F>
  void bind(F& f, const char* name, bool& ok) {
    f = reinterpret_cast<F>(dlsym(library, name));
    ok = ok && f;
  }
  bool load() {
    // Never closed: the library's threads (a name lookup left to finish) may outlive a client.
    library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    bool ok = true;
    bind(global_init, "curl_global_init", ok);
    bind(easy_init, "curl_easy_init", ok);
    bind(easy_setopt, "curl_easy_setopt", ok);
    bind(easy_getinfo, "curl_easy_getinfo", ok);
    bind(easy_strerror, "curl_easy_strerror", ok);
    bind(easy_cleanup, "curl_easy_cleanup", ok);
    bind(multi_init, "curl_multi_init", ok);
    bind(multi_add_handle, "curl_multi_add_handle", ok);
    bind(multi_remove_handle, "curl_multi_remove_handle", ok);
    bind(multi_perform, "curl_multi_perform", ok);
    bind(multi_poll, "curl_multi_poll", ok);
    bind(multi_wakeup, "curl_multi_wakeup", ok);
    bind(multi_info_read, "curl_multi_info_read", ok);
    bind(multi_cleanup, "curl_multi_cleanup", ok);
    return ok && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }
};

// Null when libcurl cannot be loaded.
const Curl* curl() {
  static const Curl* loaded = [] {
    static Curl c;
    return c.load() ? &c : nullptr;
  }();
  return loaded;
}

CURL* make_transfer(const Curl& c, const std::string& url, int timeout_ms, char* error_text) {
  // Named as libcurl's own, so that curl.h's checks of each option's type still apply.
  auto curl_easy_setopt = c.easy_setopt;
  CURL* easy = c.easy_init();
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

CurlHttp::CurlHttp(engine::MainQueue& queue, std::unique_ptr<engine::Executor> executor)
    : queue_(queue), executor_(executor ? std::move(executor) : engine::make_executor()) {}

CurlHttp::~CurlHttp() {
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    multi = multi_;
  }
  // Transfers run inside a turn's curl_multi_poll, which this wakes at once: a server that
  // never answers costs the destructor nothing.
  if (multi) curl()->multi_wakeup(multi);
  executor_->stop();
  for (auto& [easy, transfer] : active_) {
    curl()->multi_remove_handle(multi_, easy);
    curl()->easy_cleanup(easy);
  }
  active_.clear();
  if (multi_) curl()->multi_cleanup(multi_);
}

void CurlHttp::get(std::string url, int timeout_ms,
                   std::function<void(const engine::HttpResponse&)> done) {
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    incoming_.push_back(Job{std::move(url), timeout_ms, std::move(done)});
    post_turn();
    multi = multi_;  // none yet: the first turn takes the request when it has made one
  }
  if (multi) curl()->multi_wakeup(multi);
}

void CurlHttp::post_turn() {
  if (turning_) return;
  turning_ = true;
  executor_->post([this] { turn(); });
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

void CurlHttp::turn() {
  const Curl* c = curl();
  std::vector<Job> fresh;
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (!multi_made_) {
      multi_made_ = true;
      multi_ = c ? c->multi_init() : nullptr;
    }
    multi = multi_;
    fresh.swap(incoming_);
  }
  if (!multi) {  // no libcurl: every request fails as a dead network would
    for (Job& job : fresh) deliver(job, {0, "no HTTP client: libcurl.so.4 cannot be loaded"});
  } else {
    for (Job& job : fresh) start(std::move(job));
    int running = 0;
    c->multi_perform(multi, &running);
    finish_done();
  }
  {
    // With nothing in flight the turns end; the next request posts a new one.
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (active_.empty() && incoming_.empty()) {
      turning_ = false;
      return;
    }
  }
  // Waits for the transfers, a new request or the destructor, whichever comes first.
  if (multi && !active_.empty()) c->multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
  executor_->post([this] { turn(); });
}

void CurlHttp::start(Job job) {
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(job);
  const Curl& c = *curl();
  CURL* easy = make_transfer(c, transfer->job.url, transfer->job.timeout_ms, transfer->error_text);
  if (!easy || c.multi_add_handle(multi_, easy) != CURLM_OK) {
    if (easy) c.easy_cleanup(easy);
    deliver(transfer->job, {0, "could not start the request"});
    return;
  }
  active_.emplace(easy, std::move(transfer));
}

void CurlHttp::finish_done() {
  const Curl& c = *curl();
  int left = 0;
  while (CURLMsg* message = c.multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;  // `message` dies with the handle's removal
    auto found = active_.find(easy);
    c.multi_remove_handle(multi_, easy);
    if (found == active_.end()) {
      c.easy_cleanup(easy);
      continue;
    }
    engine::HttpResponse response;
    if (result == CURLE_OK) {
      long status = 0;
      c.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
    } else {
      response.error = c.easy_strerror(result);
      if (const char* detail = found->second->error_text; *detail)
        response.error += std::string(" (") + detail + ")";
    }
    c.easy_cleanup(easy);
    deliver(found->second->job, std::move(response));
    active_.erase(found);
  }
}

}  // namespace platform
