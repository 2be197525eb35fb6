// Sequences, delayed calls and time scale: when things resume and when they are cancelled.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Records when its sequences and delayed calls run, in scaled game time, for the tests to compare.
class Timer : public engine::Component {
 public:
  std::string_view type_name() const override { return "Timer"; }
  Timer() {
    // invoke() finds its target by this name, so it is registered in the constructor, before a
    // test can ask for it.
    expose("Ring", [this] { rung_at.push_back(engine().time().time); });
  }
  engine::Sequence Wait(float s) {
    started_at = engine().time().time;
    co_await engine::wait_seconds(s);
    resumed_at = engine().time().time;
    resumed_frame = engine().time().frame;
  }
  engine::Sequence HideSelf() {
    co_await engine::wait_seconds(0.1f);
    object().set_active(false);  // stops this very sequence: must not pull the frame away
    after_hide = true;
  }
  // Negative means not yet: game time does not go below zero, so the tests can take any value from
  // 0 up as a real resume.
  double started_at = -1, resumed_at = -1;
  std::uint64_t resumed_frame = 0;
  bool after_hide = false;
  std::vector<double> rung_at;
};

struct Timing : ::testing::Test {
  engine::Engine eng;
  Timer* timer = nullptr;
  void SetUp() override {
    eng.scenes().add("S", 0, [this](engine::Scene& s) { timer = &s.create("T").add<Timer>(); });
    eng.scenes().add("Other", 1, [](engine::Scene& s) { s.create("X"); });
    eng.scenes().load("S");
    // Carries out the switch to "S", which is what builds the timer; before this step the pointer
    // is null.
    eng.step();
  }
};

TEST_F(Timing, AWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  timer->start_sequence(timer->Wait(0.2f));
  std::uint64_t begun = eng.time().frame;
  eng.run_for(1.0);
  // 0.2 s at 1/60 s a frame is 12 frames; float steps must not push it to the 13th.
  EXPECT_EQ(timer->resumed_frame, begun + 12);
  // The small allowance is for rounding: twelve steps of 1/60 may add up to a hair under 0.2.
  EXPECT_GE(timer->resumed_at - timer->started_at, 0.2 - 1e-6);
}

TEST_F(Timing, AZeroWaitStillResumesOnALaterFrame) {
  timer->start_sequence(timer->Wait(0));
  EXPECT_LT(timer->resumed_at, 0);
  eng.step();
  EXPECT_GE(timer->resumed_at, 0);
}

TEST_F(Timing, TimeScaleSlowsSequencesAndDelayedCallsButNotUnscaledTime) {
  // At half speed 1.5 s of frames make 0.75 s of game time, short of the 1 s delay. Another 0.6 s
  // brings it to 1.05, so the call has run, and 2.1 - 1.05 leaves the 1.05 checked below.
  eng.set_time_scale(0.5f);
  timer->invoke("Ring", 1.0f);
  eng.run_for(1.5);
  EXPECT_TRUE(timer->rung_at.empty());
  eng.run_for(0.6);
  EXPECT_EQ(timer->rung_at.size(), 1u);
  EXPECT_NEAR(eng.time().unscaled_time - eng.time().time, 1.05, 0.02);
  eng.set_time_scale(0);
  timer->start_sequence(timer->Wait(0.1f));
  eng.run_for(5);
  EXPECT_LT(timer->resumed_at, 0) << "a paused game holds its sequences";
}

TEST_F(Timing, DelayedCallsAreCancelledByDeactivationAndSceneChange) {
  timer->invoke("Ring", 0.5f);
  EXPECT_TRUE(timer->is_invoking("Ring"));
  // Hidden and shown again with no frame between: the call is dropped at once, and showing the
  // object does not bring it back.
  timer->object().set_active(false);
  timer->object().set_active(true);
  eng.run_for(1);
  EXPECT_TRUE(timer->rung_at.empty());

  timer->invoke("Ring", 0.5f);
  timer->start_sequence(timer->Wait(0.5f));
  // From the switch on, `timer` points to a destroyed object, so the check below asks the engine
  // by name instead.
  eng.scenes().load("Other");
  eng.run_for(1);  // the old timer is gone; nothing of it may run
  EXPECT_EQ(eng.find("T"), nullptr);
}

TEST_F(Timing, CancelInvokeStopsOnlyTheNamedCall) {
  timer->expose("Other", [] {});
  timer->invoke("Ring", 0.2f);
  timer->invoke("Other", 0.2f);
  timer->cancel_invoke("Other");
  eng.run_for(0.5);
  EXPECT_EQ(timer->rung_at.size(), 1u);
  // Without a name it asks about all delayed calls: one has run and the other was cancelled, so
  // none is left.
  EXPECT_FALSE(timer->is_invoking());
}

TEST_F(Timing, ASequenceThatHidesItsOwnObjectStopsCleanly) {
  timer->start_sequence(timer->HideSelf());
  eng.run_for(0.5);
  EXPECT_FALSE(timer->object().active());
  EXPECT_TRUE(timer->after_hide) << "the running step finishes; later steps would not";
  EXPECT_EQ(timer->running_sequences(), 0u);
}

TEST_F(Timing, NextTimerTellsTheFrontEndHowLongItMaySleep) {
  // With nothing waiting there is no time to wake for, which is told as infinity.
  EXPECT_TRUE(std::isinf(eng.next_timer()));
  timer->invoke("Ring", 2.0f);
  EXPECT_NEAR(eng.next_timer(), 2.0, 1e-6);
}

TEST(MainQueue, ActionsPostedFromAnotherThreadRunOnTheNextFrame) {
  engine::Engine eng;
  int ran = 0;
  std::thread worker([&] { eng.main_queue().post([&] { ++ran; }); });
  // Joining first makes sure that the action is queued before the step, and that the counter is
  // not read while another thread might change it.
  worker.join();
  EXPECT_EQ(ran, 0);
  eng.step();
  EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {
TEST(Services, HostProvidedObjectsAreFoundByType) {
  struct ConsentSdk {
    int id = 4;
  };
  engine::Engine eng;
  EXPECT_EQ(eng.service<ConsentSdk>(), nullptr);
  ConsentSdk sdk;
  eng.provide(&sdk);
  EXPECT_EQ(eng.service<ConsentSdk>()->id, 4);
  // A bare nullptr carries no type, so the type is spelled out to say which service is withdrawn.
  eng.provide<ConsentSdk>(nullptr);
  EXPECT_EQ(eng.service<ConsentSdk>(), nullptr);
}
}  // namespace
