// Executors: the desktop's thread and the browser's frame loop keep the same promises to the
// SDK stand-ins and the HTTP client that post to them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/thread_executor.h"
#include "engine/frame_jobs.h"

namespace {

struct Kind {
  const char* name;
  std::function<std::unique_ptr<engine::Executor>()> make;
};

const Kind kKinds[] = {
    {"thread", [] { return std::make_unique<engine::ThreadExecutor>(); }},
    {"frame loop", [] { return engine::FrameJobs().executor(); }},
};

TEST(Executor, JobsRunOneAtATimeInTheOrderTheyWerePosted) {
  for (const Kind& k : kKinds) {
    auto ex = k.make();
    std::vector<int> order;  // written by the jobs only, read after the drain
    for (int i = 0; i < 20; ++i) ex->post([&order, i] { order.push_back(i); });
    ASSERT_TRUE(ex->drain(120)) << k.name;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected) << k.name;
  }
}

TEST(Executor, AJobKnowsItIsOneAndMayDrainWithoutWaitingForItself) {
  for (const Kind& k : kKinds) {
    auto ex = k.make();
    std::atomic<bool> inside{false}, drained{false};
    ex->post([&] {
      inside = ex->in_job();
      drained = ex->drain(120);
    });
    ASSERT_TRUE(ex->drain(120)) << k.name;
    EXPECT_TRUE(inside) << k.name;
    EXPECT_TRUE(drained) << k.name;
    EXPECT_FALSE(ex->in_job()) << k.name;
  }
}

TEST(Executor, StoppingDropsWhatWaitsAndRefusesMore) {
  for (const Kind& k : kKinds) {
    auto ex = k.make();
    std::atomic<int> ran{0};
    auto held = std::make_shared<int>(0);
    ex->stop();
    ex->post([&ran, held] { ++ran; });
    EXPECT_TRUE(ex->drain(120)) << k.name;
    EXPECT_EQ(ran, 0) << k.name;
    EXPECT_EQ(held.use_count(), 1) << k.name << ": a refused job is not kept";
  }
}

// What a frame loop sees: nothing runs inside post(), a job's own posts wait for the next frame,
// and executors of one loop share its order but stop one by one.
TEST(FrameJobs, RunsWhatWasPostedBeforeEachFrameInOneOrder) {
  engine::FrameJobs loop;
  auto ads = loop.executor();
  auto http = loop.executor();
  std::vector<std::string> ran;
  ads->post([&] {
    ran.push_back("ads 1");
    ads->post([&] { ran.push_back("ads 2"); });
  });
  http->post([&] { ran.push_back("http 1"); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(loop.run_pending(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"ads 1", "http 1"}));
  EXPECT_EQ(loop.waiting(), 1u);

  http->post([&] { ran.push_back("http 2"); });
  ads->stop();
  EXPECT_EQ(loop.run_pending(), 1u);
  EXPECT_EQ(ran.back(), "http 2");
  ads->post([&] { ran.push_back("ads 3"); });
  EXPECT_EQ(loop.waiting(), 0u);
}

TEST(FrameJobs, AnExecutorOutlivingItsLoopStillRunsWhenDrained) {
  std::unique_ptr<engine::Executor> ex;
  {
    engine::FrameJobs loop;
    ex = loop.executor();
  }
  int ran = 0;
  ex->post([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  ex->drain(0);
  EXPECT_EQ(ran, 1);
}

}  // namespace
