/*
 * Runs posted jobs on whichever thread calls run_pending() or drain(), from one queue that the
 * executors of a FrameJobs hold jointly. Each job carries its executor's id, by which stop() picks
 * out the waiting jobs to drop and in_job() tells whose job is running. The lock is let go while a
 * job runs, so the job may itself post, stop or drain.
 */
#include "engine/frame_jobs.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <utility>

#include "engine/mutex.h"

namespace engine {

struct FrameJobs::Queue {
  struct Job {
    std::uint64_t owner;
    std::function<void()> run;
  };

  std::size_t run_pending() {
    std::size_t budget;
    {
      std::lock_guard lock(mutex);
      if (running) return 0;
      running = true;
      // Bounds the pass by what waits now: with three jobs waiting, a fourth posted by the first
      // stays for the next call, so a job that reposts itself cannot keep the pass going.
      budget = jobs.size();
    }
    std::size_t ran = 0;
    for (; ran < budget; ++ran) {
      Job job;
      {
        std::lock_guard lock(mutex);
        // A job may have stopped an executor and so left fewer jobs than the budget.
        if (jobs.empty()) break;
        job = std::move(jobs.front());
        jobs.pop_front();
        running_owner = job.owner;
      }
      job.run();
      job.run = nullptr;  // what the job holds goes before the next one runs
    }
    std::lock_guard lock(mutex);
    running = false;
    running_owner = 0;
    return ran;
  }

  mutable Mutex mutex;  // everything below
  std::deque<Job> jobs;
  std::set<std::uint64_t> stopped;
  std::uint64_t next_owner = 1;
  std::uint64_t running_owner = 0;
  bool running = false;
};

namespace {

class FrameExecutor final : public Executor {
 public:
  explicit FrameExecutor(std::shared_ptr<FrameJobs::Queue> queue) : queue_(std::move(queue)) {
    std::lock_guard lock(queue_->mutex);
    id_ = queue_->next_owner++;
  }
  ~FrameExecutor() override { stop(); }

  void post(std::function<void()> job) override {
    std::lock_guard lock(queue_->mutex);
    if (queue_->stopped.count(id_)) return;
    queue_->jobs.push_back({id_, std::move(job)});
  }
  // Runs the waiting jobs of every executor on the queue, not just this one's; from inside a job
  // the nested pass runs none.
  bool drain(double) override {
    queue_->run_pending();
    return true;
  }
  bool in_job() const override {
    std::lock_guard lock(queue_->mutex);
    return queue_->running_owner == id_;
  }
  void stop() override {
    std::deque<FrameJobs::Queue::Job> dropped;
    std::lock_guard lock(queue_->mutex);
    if (!queue_->stopped.insert(id_).second) return;
    auto& jobs = queue_->jobs;
    for (auto it = jobs.begin(); it != jobs.end();) {
      if (it->owner == id_) {
        dropped.push_back(std::move(*it));
        it = jobs.erase(it);
      } else {
        ++it;
      }
    }
    // `dropped` dies after the lock is let go (declared first), so a job's captures may post.
  }

 private:
  std::shared_ptr<FrameJobs::Queue> queue_;
  std::uint64_t id_ = 0;
};

}  // namespace

FrameJobs::FrameJobs() : queue_(std::make_shared<Queue>()) {}
FrameJobs::~FrameJobs() = default;

std::unique_ptr<Executor> FrameJobs::executor() {
  return std::make_unique<FrameExecutor>(queue_);
}

std::size_t FrameJobs::run_pending() {
  return queue_->run_pending();
}

std::size_t FrameJobs::waiting() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->jobs.size();
}

}  // namespace engine
