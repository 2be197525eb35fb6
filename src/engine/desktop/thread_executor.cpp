/*
 * Runs posted jobs one at a time, in posting order, on a thread the first post starts. One mutex
 * guards the queue, counters and stop flag; post wakes the worker through work_, and the worker
 * wakes drain through done_ after each job. Stopping drops queued jobs and ignores later posts.
 */
#include "engine/desktop/thread_executor.h"

#include <chrono>
#include <utility>

namespace engine {

std::unique_ptr<Executor> make_executor() {
  return std::make_unique<ThreadExecutor>();
}

ThreadExecutor::~ThreadExecutor() {
  stop();
}

void ThreadExecutor::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    ++posted_;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  work_.notify_one();
}

bool ThreadExecutor::drain(double limit_seconds) {
  std::unique_lock lock(mutex_);
  // A job that drains would wait for its own end.
  if (thread_.get_id() == std::this_thread::get_id()) return true;
  // Later posts don't lengthen the wait: with 5 posted and 3 finished, it ends at 5.
  const std::uint64_t target = posted_;
  return done_.wait_for(lock, std::chrono::duration<double>(limit_seconds),
                        [&] { return finished_ >= target || stopping_; });
}

bool ThreadExecutor::in_job() const {
  std::lock_guard lock(mutex_);
  return thread_.get_id() == std::this_thread::get_id();
}

void ThreadExecutor::stop() {
  // Destroyed after the lock is released, since captures may post.
  std::deque<std::function<void()>> dropped;
  bool join = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
    // A job may call stop, and a thread cannot join itself.
    join = thread_.joinable() && thread_.get_id() != std::this_thread::get_id();
  }
  work_.notify_all();
  done_.notify_all();
  if (join) thread_.join();
}

void ThreadExecutor::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes outside the lock: its captures may post
    lock.lock();
    ++finished_;
    done_.notify_all();
  }
}

}  // namespace engine
