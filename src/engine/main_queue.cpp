/*
 * Passes actions between threads through two swapped vectors.
 */
#include "engine/main_queue.h"

namespace engine {

void MainQueue::post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

void MainQueue::run_pending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    // Actions run outside the lock, so one may call post() without deadlock.
    running_.swap(pending_);
  }
  for (auto& a : running_) a();
  running_.clear();
}

bool MainQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
