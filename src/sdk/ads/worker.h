#pragma once
// The SDK's own clock and the jobs due on it. Every notification is a job due at a time on the
// SDK's clock; the clock moves only when advance() is called (once per engine frame, by the frame
// time), so a latency of 1.5 s means 1.5 s of game frames, in the window as in a test. Due jobs
// run on the SDK's executor: its thread on the desktop, the frame loop in the browser.
//
// In lockstep mode (the default) advance() waits until the jobs due by the new time have run,
// so each notification lands in the frame its latency ends in, every run. Free-running mode
// returns at once and lets the executor deliver whenever it gets there, as a real SDK does.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/executor.h"
#include "engine/mutex.h"

namespace sdk::ads {

class Worker {
 public:
  // Without an executor the worker makes one of its own (engine::make_executor()).
  explicit Worker(std::unique_ptr<engine::Executor> executor = nullptr);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread. Jobs due at the same time run in the order they were scheduled.
  void schedule(double delay_seconds, std::function<void()> job);
  void advance(double seconds);
  double now() const;
  // Seconds until the earliest waiting job; negative when there is none.
  double next_due() const;
  std::size_t waiting() const;
  bool on_worker_thread() const { return executor_->in_job(); }
  void set_lockstep(bool on);
  // Ends the executor's work; waiting jobs are dropped.
  void stop();

 private:
  void run_due();  // one pass on the executor

  mutable engine::Mutex mutex_;  // everything below but the executor
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> jobs_;
  std::uint64_t next_seq_ = 0;
  double now_ = 0;
  bool pass_waiting_ = false;  // a pass is posted or running; it takes whatever falls due meanwhile
  bool lockstep_ = true;
  bool stopping_ = false;
  std::unique_ptr<engine::Executor> executor_;
};

}  // namespace sdk::ads
