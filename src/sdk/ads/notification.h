#pragma once
// One notification of an ad object: any number of handlers, raised on the SDK's thread while
// the game subscribes from the main thread, so the list is locked.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/mutex.h"

namespace sdk::ads {

template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;

  void subscribe(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(h));
  }
  Notification& operator+=(Handler h) {
    subscribe(std::move(h));
    return *this;
  }
  std::size_t subscribers() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  // Handlers run outside the lock, so one may subscribe or raise again.
  void raise(const Args&... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }

 private:
  mutable engine::Mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace sdk::ads
