#pragma once
// Executors whose jobs run on the thread that asks for them: the browser's frame loop calls
// run_pending() once a frame, and a drain() runs what waits there and then. Every executor made
// by one FrameJobs shares its queue, so jobs run in the order they were posted whoever posted
// them; each executor stops on its own.
#include <cstddef>
#include <memory>

#include "engine/executor.h"

namespace engine {

class FrameJobs {
 public:
  FrameJobs();
  ~FrameJobs();
  FrameJobs(const FrameJobs&) = delete;
  FrameJobs& operator=(const FrameJobs&) = delete;

  // May outlive this object; its jobs then run only when it is drained.
  std::unique_ptr<Executor> executor();
  // Runs the jobs posted before the call; those they post wait for the next call. Returns how
  // many ran; none from inside a job.
  std::size_t run_pending();
  std::size_t waiting() const;

  struct Queue;

 private:
  std::shared_ptr<Queue> queue_;
};

}  // namespace engine
