#pragma once
// Where work that must not run in the game's frame goes: the SDK stand-ins' answers and the HTTP
// client's transfers. On the desktop an executor owns a thread; in the browser, which has no
// threads, the frame loop runs its jobs (frame_jobs.h). Whoever posts sees the same rules:
// jobs run one at a time, in the order they were posted, never inside post().
#include <functional>
#include <memory>

namespace engine {

class Executor {
 public:
  virtual ~Executor() = default;

  // Any thread. After stop() the job is dropped.
  virtual void post(std::function<void()> job) = 0;
  // Returns once every job posted before the call has run, or the executor stopped, or
  // `limit_seconds` of waiting passed (false then). Where jobs run on the caller's thread they
  // run here. From inside a job it returns at once.
  virtual bool drain(double limit_seconds) = 0;
  // True while the calling code is one of this executor's jobs.
  virtual bool in_job() const = 0;
  // Drops the jobs that wait, refuses new ones, and returns once a running job has ended
  // (unless called from that job).
  virtual void stop() = 0;
};

// An executor of one's own: a thread where the platform has threads, else jobs that run when
// drained (or when a frame loop that was handed the executor runs them).
std::unique_ptr<Executor> make_executor();

}  // namespace engine
