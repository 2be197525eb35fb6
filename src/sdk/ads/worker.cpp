#include "sdk/ads/worker.h"

namespace sdk::ads {

namespace {
// A safety net only: a job that hangs must not hang the game's frame with it.
constexpr double kLockstepWaitLimitSeconds = 5;
}  // namespace

Worker::Worker(std::unique_ptr<engine::Executor> executor)
    : executor_(executor ? std::move(executor) : engine::make_executor()) {}

Worker::~Worker() {
  stop();
}

void Worker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  executor_->stop();
  decltype(jobs_) dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(jobs_);
}

void Worker::schedule(double delay_seconds, std::function<void()> job) {
  if (delay_seconds < 0) delay_seconds = 0;
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.emplace(std::make_pair(now_ + delay_seconds, next_seq_++), std::move(job));
}

void Worker::advance(double seconds) {
  bool wait = false;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (seconds > 0) now_ += seconds;
    // Most frames have nothing due: posting a pass only to find no job would cost every frame a
    // round trip between threads (most of a headless frame's time). A pass already on its way
    // reads the new time when it looks for due jobs.
    if (!pass_waiting_) {
      if (jobs_.empty() || jobs_.begin()->first.first > now_) return;
      pass_waiting_ = true;
      executor_->post([this] { run_due(); });
    }
    wait = lockstep_;
  }
  if (wait) executor_->drain(kLockstepWaitLimitSeconds);
}

void Worker::run_due() {
  // Jobs scheduled by a job with no delay are due now too and run in this same pass. The pass
  // ends under the lock that advance() takes, so a job falling due is either seen here or gets a
  // pass of its own.
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      if (stopping_ || jobs_.empty() || jobs_.begin()->first.first > now_) {
        pass_waiting_ = false;
        return;
      }
      job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
    }
    job();
  }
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

}  // namespace sdk::ads
