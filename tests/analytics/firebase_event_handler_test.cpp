/*
 * Drives the analytics event handler against the test service, from the dependency check to the
 * names of the events it sends. Entering a scene starts the check, the service answers on its
 * worker, and a later frame takes the answer on the main thread and marks the handler ready. Until
 * then events are dropped. Tests that look at the state before the answer hold the service's
 * answers back, since the worker could otherwise reply within the first frame.
 */
#include <gtest/gtest.h>

#include "analytics_fixture.h"

namespace {

// A moment just past the other handler's own start-up delay; the extra 0.1 s keeps the frame that
// fires it inside the run.
double FirebaseHandlerDelay() {
  return analytics::FirebaseHandler::kInitDelay + 0.1;
}

using sdk::analytics::DependencyStatus;

struct EventHandlerTest : AnalyticsFixture {
  // A scene whose event handler has started the service.
  void ready() {
    // The order matters: entering starts the check, settling delivers its answer, and only then
    // are start-up's events and lines cleared, so a test sees just its own.
    enter();
    settle();
    ASSERT_TRUE(event_handler().firebaseInitialized);
    game.analytics.clear_events();
    game.eng.take_log_lines();
  }
  // Reading empties the console lines, so each call returns only what was written since the last
  // one.
  std::vector<std::string> logged() { return game.eng.take_log_lines(); }
};

TEST_F(EventHandlerTest, StartsTheServiceWhenTheSceneIsSetUp) {
  // Turned off first, so that finding it on at the end shows the handler enabled it.
  game.analytics.SetAnalyticsCollectionEnabled(false);
  // The worker may answer within the scene's first frame; held, the state before it shows.
  game.analytics.hold_answers(true);
  enter();
  EXPECT_EQ(game.analytics.checks_started(), 1);
  // UnavailableOther is the value held before any answer, so on its own it doesn't mean that a
  // check failed.
  EXPECT_EQ(event_handler().dependencyStatus, DependencyStatus::UnavailableOther);
  EXPECT_FALSE(event_handler().firebaseInitialized);
  game.analytics.hold_answers(false);
  settle();
  EXPECT_EQ(event_handler().dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(event_handler().firebaseInitialized);
  EXPECT_TRUE(game.analytics.collection_enabled());
  EXPECT_TRUE(game.log.contains("QZ >>Enabling data collection Firebase."));
}

TEST_F(EventHandlerTest, AFailedCheckLeavesItNotReadyAndDropsEvents) {
  game.analytics.set_dependency_status(DependencyStatus::UnavailablePermission);
  enter();
  settle();
  EXPECT_EQ(event_handler().dependencyStatus, DependencyStatus::UnavailablePermission);
  EXPECT_FALSE(event_handler().firebaseInitialized);
  EXPECT_TRUE(
      game.log.contains(" QZ >>Could not resolve all Firebase dependencies: "
                        "UnavailablePermission"));
  // Discards the failure message, so the empty check below speaks only for the dropped events.
  game.eng.take_log_lines();
  event_handler().Analytics_DesignEvent("Shop open");
  event_handler().Analytics_ProgressionEvent_Start("Ocean", 3);
  EXPECT_TRUE(game.analytics.events().empty());
  EXPECT_TRUE(logged().empty());
}

TEST_F(EventHandlerTest, ACheckThatCannotStartIsLogged) {
  game.analytics.fail_next_start();
  enter();
  EXPECT_TRUE(game.log.contains("E_Firebase_Initialization"));
  EXPECT_FALSE(event_handler().firebaseInitialized);
}

TEST_F(EventHandlerTest, AnAnswerAfterTheSceneIsGoneIsDropped) {
  game.analytics.hold_answers(true);  // else the first answer may come while its scene is up
  enter();
  game.load(kOther);  // the scene that asked is gone; the new one asks again
  game.analytics.hold_answers(false);
  settle();
  EXPECT_TRUE(event_handler().firebaseInitialized);
  // Shows that the ready handler is the new scene's, not one left over from the scene that asked
  // first.
  EXPECT_EQ(event_handler().object().scene().name(), kOther);
}

TEST_F(EventHandlerTest, DelayedStartRunsFourSecondsLater) {
  enter();
  game.eng.run_for(FirebaseHandlerDelay());  // past the sender's own start-up check
  settle();
  // Counted after the other start-up check has passed, or that check could be mistaken for the
  // delayed one.
  const int before = game.analytics.checks_started();
  event_handler().initFBWithDelay();
  // 3.9 s and then 4.1 s in total bracket the four-second delay from both sides.
  game.eng.run_for(3.9);
  EXPECT_EQ(game.analytics.checks_started(), before);
  game.eng.run_for(0.2);
  EXPECT_EQ(game.analytics.checks_started(), before + 1);
  settle();
}

TEST_F(EventHandlerTest, DesignEventsReplaceSpacesAndKeepToTheNameLimit) {
  ready();
  event_handler().Analytics_DesignEvent("Shop open");
  EXPECT_EQ(game.analytics.event_names(), std::vector<std::string>{"FB_Shop_open"});
  EXPECT_EQ(logged(), std::vector<std::string>{"Analytics Design Event : Shop_open"});

  game.analytics.clear_events();
  // 37 characters plus the 3 of "FB_" make 40, the longest name that is sent.
  const std::string longest(37, 'a');
  event_handler().Analytics_DesignEvent(longest);
  EXPECT_EQ(game.analytics.event_names(), std::vector<std::string>{"FB_" + longest});
  EXPECT_EQ(logged(), std::vector<std::string>{"Analytics Design Event : " + longest});

  game.analytics.clear_events();
  // 10 + 28 = 38 characters, 41 with the prefix, so nothing is sent. The line is still logged,
  // unlike an overlong progression event, which writes nothing.
  const std::string too_long = "Shop open " + std::string(28, 'c');  // 38 after replacement
  event_handler().Analytics_DesignEvent(too_long);
  EXPECT_TRUE(game.analytics.events().empty());
  EXPECT_EQ(logged(),
            std::vector<std::string>{"Analytics Design Event : Shop_open_" + std::string(28, 'c')});
}

TEST_F(EventHandlerTest, ProgressionEventsSendTheNameAndLogItWithAnExtraUnderscore) {
  ready();
  event_handler().Analytics_ProgressionEvent_Start("Ocean", 3);
  event_handler().Analytics_ProgressionEvent_Complete("Ocean", 3);
  event_handler().Analytics_ProgressionEvent_Failed("Desert", 12);
  // The sent name runs the world straight into "Level_", while the logged one puts an underscore
  // between them.
  EXPECT_EQ(game.analytics.event_names(),
            (std::vector<std::string>{"FB_OceanLevel_3_Start", "FB_OceanLevel_3_Complete",
                                      "FB_DesertLevel_12_Failed"}));
  EXPECT_EQ(logged(),
            (std::vector<std::string>{"FB_Ocean_Level_3_Start", "FB_Ocean_Level_3_Complete",
                                      "FB_Desert_Level_12_Failed"}));
}

TEST_F(EventHandlerTest, ProgressionNamesOverFortyCharactersSendAndWriteNothing) {
  ready();
  // "FB_" + world + "Level_" + "7" + "_Start" = 16 + world
  const std::string world24(24, 'w'), world25(25, 'w');
  // 3 + 24 + 6 + 1 + 6 = 40. The logged form is one character longer, so the limit is measured on
  // the sent name.
  event_handler().Analytics_ProgressionEvent_Start(world24, 7);  // 40: sent
  ASSERT_EQ(game.analytics.event_names().size(), 1u);
  EXPECT_EQ(game.analytics.event_names()[0].size(), 40u);
  // Called only to drop the first event's line before the overlong one is tried.
  logged();
  game.analytics.clear_events();
  event_handler().Analytics_ProgressionEvent_Start(world25, 7);  // 41: nothing
  EXPECT_TRUE(game.analytics.events().empty());
  EXPECT_TRUE(logged().empty());
}

TEST_F(EventHandlerTest, InstanceIsTheFirstHandlerWhileItLives) {
  enter();
  auto* first = analytics::FirebaseEventHandler::instance;
  ASSERT_NE(first, nullptr);
  auto& extra = game.eng.scenes().active()->create("Second");
  auto& second = extra.add<analytics::FirebaseEventHandler>();
  EXPECT_EQ(analytics::FirebaseEventHandler::instance, first);
  // Destroys the object that carries the first handler. The instance then becomes null and does
  // not pass to the second handler, although that one is still alive.
  game.obj("Analytics").destroy();
  game.eng.step();
  EXPECT_EQ(analytics::FirebaseEventHandler::instance, nullptr);
  (void)second;
  // Takes in outstanding answers while the game still exists.
  settle();
}

}  // namespace
