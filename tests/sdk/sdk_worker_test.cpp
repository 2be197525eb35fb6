// The SDK's thread and its clock: jobs run on that thread once the clock has passed their
// delay, in the order they were scheduled, and the lockstep advance waits for them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/frame_jobs.h"
#include "sdk/ads/worker.h"

namespace {

using sdk::ads::Worker;

TEST(SdkWorker, AJobRunsOnTheWorkerThreadOnceItsDelayHasPassed) {
  Worker w;
  std::atomic<bool> ran{false};
  std::thread::id where;
  w.schedule(1.0, [&] {
    where = std::this_thread::get_id();
    ran = true;
  });
  w.advance(0.99);
  EXPECT_FALSE(ran);
  EXPECT_NEAR(w.next_due(), 0.01, 1e-9);
  w.advance(0.01);
  ASSERT_TRUE(ran);  // lockstep: done by the time advance returns
  EXPECT_NE(where, std::this_thread::get_id());
  EXPECT_LT(w.next_due(), 0);
}

TEST(SdkWorker, JobsDueTogetherRunInTheOrderTheyWereScheduled) {
  Worker w;
  std::vector<int> order;  // written on the worker only, read after the advance
  w.schedule(0.5, [&] { order.push_back(1); });
  w.schedule(0.2, [&] { order.push_back(0); });
  w.schedule(0.5, [&] {
    order.push_back(2);
    // A job may schedule more; with no delay it runs in the same pass.
    w.schedule(0, [&] { order.push_back(3); });
  });
  w.advance(1.0);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(SdkWorker, StoppingDropsWhatWaits) {
  std::atomic<int> ran{0};
  {
    Worker w;
    w.schedule(5, [&] { ++ran; });
    w.stop();
    w.advance(10);
    w.schedule(0, [&] { ++ran; });
    EXPECT_EQ(w.waiting(), 0u);
  }
  EXPECT_EQ(ran, 0);
}

TEST(SdkWorker, FreeRunningAdvanceDoesNotWaitButTheJobStillRuns) {
  Worker w;
  w.set_lockstep(false);
  std::promise<void> ran;
  std::future<void> done = ran.get_future();
  w.schedule(0, [&] { ran.set_value(); });
  w.advance(0.1);
  // A wait without a count of tries: the thread may not be scheduled for a while on a loaded
  // machine. The limit only turns a job that never runs into a failure.
  EXPECT_EQ(done.wait_for(std::chrono::seconds(120)), std::future_status::ready);
}

// The browser has no threads: there the frame loop runs the SDK's jobs, and a notification still
// lands in the frame its latency ends in.
TEST(SdkWorker, OnAFrameLoopLatenciesAndOrderHoldAsOnTheThread) {
  engine::FrameJobs loop;
  Worker w(loop.executor());
  std::vector<int> order;
  w.schedule(0.5, [&] { order.push_back(1); });
  w.schedule(0.2, [&] { order.push_back(0); });
  w.schedule(0.5, [&] {
    EXPECT_TRUE(w.on_worker_thread());
    order.push_back(2);
    w.schedule(0, [&] { order.push_back(3); });
  });
  w.advance(0.19);
  EXPECT_TRUE(order.empty());
  w.advance(0.01);
  EXPECT_EQ(order, std::vector<int>{0});
  w.advance(0.3);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(w.on_worker_thread());
  EXPECT_EQ(loop.waiting(), 0u);
}

TEST(SdkWorker, OnAFrameLoopFreeRunningJobsWaitForTheLoop) {
  engine::FrameJobs loop;
  Worker w(loop.executor());
  w.set_lockstep(false);
  int ran = 0;
  w.schedule(0.1, [&] { ++ran; });
  w.advance(0.1);
  EXPECT_EQ(ran, 0);
  loop.run_pending();
  EXPECT_EQ(ran, 1);
  w.schedule(1, [&] { ++ran; });
  w.stop();
  w.advance(2);
  loop.run_pending();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(w.waiting(), 0u);
}

}  // namespace

// Frames with nothing due do not wake the thread; a job scheduled after many of them, or while
// the thread is still busy with a free-running job, still lands in the frame it falls due in.
TEST(SdkWorker, QuietFramesSkipTheThreadAndLaterJobsStillLandInTheirFrame) {
  Worker w;
  for (int f = 0; f < 1000; ++f) w.advance(1.0 / 60);
  std::atomic<int> ran{0};
  w.schedule(0.5, [&] { ++ran; });
  for (int f = 0; f < 29; ++f) w.advance(1.0 / 60);
  EXPECT_EQ(ran, 0);
  w.advance(1.0 / 60);
  w.advance(1.0 / 60);
  EXPECT_EQ(ran, 1);

  std::atomic<bool> release{false};
  w.set_lockstep(false);
  w.schedule(0, [&] {
    while (!release) std::this_thread::yield();
  });
  w.advance(0.1);  // the thread takes the slow job and stays busy with it
  w.advance(0.1);
  w.schedule(0.05, [&] { ++ran; });
  release = true;
  w.set_lockstep(true);
  w.advance(0.1);
  EXPECT_EQ(ran, 2);
}
