#pragma once
// The SDK's own thread. Every notification is a job due at a time on the SDK's clock; the clock
// moves only when advance() is called (once per engine frame, by the frame time), so a latency
// of 1.5 s means 1.5 s of game frames, in the window as in a test.
//
// In lockstep mode (the default) advance() waits until the jobs due by the new time have run on
// the worker thread, so each notification lands in the frame its latency ends in, every run.
// Free-running mode returns at once and lets the thread deliver whenever it gets there, as a
// real SDK does.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace sdk::ads {

class Worker {
 public:
  Worker();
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
  bool on_worker_thread() const { return std::this_thread::get_id() == thread_.get_id(); }
  void set_lockstep(bool on);
  // Ends the thread; waiting jobs are dropped.
  void stop();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> jobs_;
  std::uint64_t next_seq_ = 0;
  double now_ = 0;
  std::uint64_t tick_ = 0;       // advances so far
  std::uint64_t done_tick_ = 0;  // the last advance whose due jobs have all run
  bool lockstep_ = true;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sdk::ads
