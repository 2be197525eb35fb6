#include "engine/executor.h"
#include "engine/frame_jobs.h"

namespace engine {

// With no threads, an executor of one's own runs its jobs when drained.
std::unique_ptr<Executor> make_executor() {
  FrameJobs jobs;
  return jobs.executor();
}

}  // namespace engine
