#pragma once
// The connectivity probe in a browser.
#include <functional>
#include <map>
#include <string>

#include "engine/main_queue.h"
#include "engine/services.h"

namespace web {

// The game's one GET, the connectivity probe, asks this page's own origin whatever address the
// data names: the page asks no other origin for anything. The answer comes back through the
// page (answered()) and reaches the game through the main queue, on a later frame.
class PageHttp : public engine::Http {
 public:
  explicit PageHttp(engine::MainQueue& queue) : queue_(queue) {}
  void get(std::string url, int timeout_ms,
           std::function<void(const engine::HttpResponse&)> done) override;
  // The page's answer to probe `id`; status 0 for none.
  void answered(int id, int status);
  std::size_t waiting() const { return waiting_.size(); }

 private:
  engine::MainQueue& queue_;
  std::map<int, std::function<void(const engine::HttpResponse&)>> waiting_;
  int next_ = 1;
};

}  // namespace web
