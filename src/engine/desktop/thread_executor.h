#pragma once
// An executor with one thread of its own, started with the first job.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/executor.h"

namespace engine {

class ThreadExecutor final : public Executor {
 public:
  ThreadExecutor() = default;
  ~ThreadExecutor() override;
  ThreadExecutor(const ThreadExecutor&) = delete;
  ThreadExecutor& operator=(const ThreadExecutor&) = delete;

  void post(std::function<void()> job) override;
  bool drain(double limit_seconds) override;
  bool in_job() const override;
  void stop() override;

 private:
  void run();

  mutable std::mutex mutex_;  // everything below
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<std::function<void()>> jobs_;
  std::uint64_t posted_ = 0;
  std::uint64_t finished_ = 0;  // jobs run to their end, in posting order
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
