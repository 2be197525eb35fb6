/*
 * Keeps each callback under a fresh number until the page answers with that number, then posts it
 * to the main queue and forgets it.
 */
#include "app/web/page_http.h"

#include "app/web/page_imports.h"

namespace web {

void PageHttp::get(std::string, int timeout_ms,
                   std::function<void(const engine::HttpResponse&)> done) {
  int id = next_++;
  // Stored before the probe is sent, so that an answer finds its entry however soon it comes.
  waiting_.emplace(id, std::move(done));
  page_net_probe(id, timeout_ms);
}

void PageHttp::answered(int id, int status) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;  // not ours, or answered already
  auto done = std::move(it->second);
  waiting_.erase(it);
  engine::HttpResponse r;
  r.status = status;
  if (status == 0) r.error = "no answer from the page's own origin";
  queue_.post([done = std::move(done), r] { done(r); });
}

}  // namespace web
