#pragma once
// Actions handed to the main thread from other threads (SDK callbacks, HTTP results). The
// engine runs them at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/mutex.h"

namespace engine {

class MainQueue {
 public:
  void post(std::function<void()> action);
  // Runs what was queued before this call; actions posted meanwhile wait for the next frame.
  void run_pending();
  bool empty() const;

 private:
  mutable engine::Mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
