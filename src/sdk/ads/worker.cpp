#include "sdk/ads/worker.h"

#include <chrono>

namespace sdk::ads {

namespace {
// A safety net only: a job that hangs must not hang the game's frame with it.
constexpr auto kLockstepWaitLimit = std::chrono::seconds(5);
}  // namespace

Worker::Worker() : thread_([this] { run(); }) {}

Worker::~Worker() {
  stop();
}

void Worker::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  work_.notify_all();
  done_.notify_all();
  if (thread_.joinable() && !on_worker_thread()) thread_.join();
  std::lock_guard lock(mutex_);
  jobs_.clear();
}

void Worker::schedule(double delay_seconds, std::function<void()> job) {
  if (delay_seconds < 0) delay_seconds = 0;
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.emplace(std::make_pair(now_ + delay_seconds, next_seq_++), std::move(job));
}

void Worker::advance(double seconds) {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (seconds > 0) now_ += seconds;
  const std::uint64_t mine = ++tick_;
  // Most frames have nothing due: with the thread idle, waking it only to find no job would
  // cost every frame a round trip between threads (most of a headless frame's time).
  const bool idle = done_tick_ == mine - 1;
  const bool nothing_due = jobs_.empty() || jobs_.begin()->first.first > now_;
  if (idle && nothing_due) {
    done_tick_ = mine;
    return;
  }
  work_.notify_one();
  if (lockstep_ && !on_worker_thread())
    done_.wait_for(lock, kLockstepWaitLimit, [&] { return done_tick_ >= mine || stopping_; });
}

double Worker::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

double Worker::next_due() const {
  std::lock_guard lock(mutex_);
  if (jobs_.empty()) return -1;
  const double d = jobs_.begin()->first.first - now_;
  return d < 0 ? 0 : d;
}

std::size_t Worker::waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void Worker::set_lockstep(bool on) {
  std::lock_guard lock(mutex_);
  lockstep_ = on;
}

void Worker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || done_tick_ != tick_; });
    if (stopping_) return;
    const std::uint64_t tick = tick_;
    // Jobs scheduled by a job with no delay are due now too and run in this same pass.
    while (!stopping_ && !jobs_.empty() && jobs_.begin()->first.first <= now_) {
      auto job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
      lock.unlock();
      job();
      lock.lock();
    }
    done_tick_ = tick;
    done_.notify_all();
  }
}

}  // namespace sdk::ads
