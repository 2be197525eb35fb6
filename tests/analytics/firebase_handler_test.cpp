/*
 * Drives a scene's analytics sender against in-memory services and checks what reaches the event
 * list, the log and the HTTP fake. The usual order is to set the fakes, enter a scene, act on the
 * handler and then let frames pass, since answers are taken on the main thread's steps. A
 * dependency check is answered by a worker and so needs settle(), while a probe's answer needs
 * just a step. Either can outlive the scene that asked, so two tests swap scenes while an answer
 * is held back. The last test leaves the game out and feeds the data loader bad probe addresses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "analytics_fixture.h"
#include "engine/data.h"
#include "scenes/common.h"
#include "scenes/scene_list.h"
#include "support/must_load.h"

namespace {

using sdk::analytics::DependencyStatus;
using FirebaseHandlerTest = AnalyticsFixture;

TEST_F(FirebaseHandlerTest, EveryEventOfTheGameIsTakenByTheService) {
  enter();
  const std::vector<std::string> numbered = {"MissionStart_",  "MissionComplete_",
                                             "SkipLevel_",     "OpenWorldLevel_",
                                             "ModeSelection_", "LevelSelection_"};
  const std::vector<std::string> plain = {"MissionBack_",
                                          "MissionBombReward_",
                                          "MissionDinoReward_",
                                          "MissionPandaReward_",
                                          "MissionPenguinReward_",
                                          "OpenWorldStart_",
                                          "DealPress_",
                                          "OpenWorldBack_",
                                          "OpenBombReward_",
                                          "OpenDinoReward_",
                                          "OpenPandaReward_",
                                          "OpenPenguinReward_",
                                          "OpenBombD_",
                                          "OpenDinoD_",
                                          "OpenPandaD_",
                                          "OpenPenguinD_",
                                          "MainMenu_",
                                          "Setting_",
                                          "Collection_",
                                          "Challenge_"};
  std::vector<std::string> sent;
  // The largest int gives the longest suffix: "MissionComplete_" has 16 characters and 2147483647
  // adds 10, so 26 in all, within the 40 the service takes.
  for (const auto& n : numbered)
    for (int i : {0, 29, 2147483647}) sent.push_back(n + std::to_string(i));
  sent.insert(sent.end(), plain.begin(), plain.end());
  for (const auto& name : sent) handler().LogEvent(name);
  // Comparing whole lists also pins the order and shows that scene start-up sends no event of its
  // own: 6 prefixes times 3 numbers plus 20 plain names makes 38.
  EXPECT_EQ(game.analytics.event_names(), sent);
  for (const auto& name : sent) EXPECT_TRUE(game.log.contains(name)) << name;
}

TEST_F(FirebaseHandlerTest, EventsWithoutAServiceStillReachTheLog) {
  // The service has to be withdrawn before the scene loads, so that the components start without
  // one. The fake itself still exists, which lets the last check show that nothing reached it.
  game.eng.provide<sdk::analytics::Analytics>(nullptr);
  enter();
  handler().LogEvent("MainMenu_");
  EXPECT_TRUE(game.log.contains("MainMenu_"));
  EXPECT_TRUE(game.analytics.events().empty());
}

TEST_F(FirebaseHandlerTest, InstanceIsTheLiveSenderOrNothing) {
  EXPECT_EQ(analytics::FirebaseHandler::instance, nullptr);  // no scene yet
  enter();
  ASSERT_NE(analytics::FirebaseHandler::instance, nullptr);
  EXPECT_EQ(&analytics::FirebaseHandler::instance->object(), game.eng.find("Analytics"));
  enter(kOther);
  ASSERT_NE(analytics::FirebaseHandler::instance, nullptr);
  // The scene's name tells the new sender from the old one: a swap must neither leave the pointer
  // on the destroyed object nor leave it null.
  EXPECT_EQ(analytics::FirebaseHandler::instance->object().scene().name(), kOther);
  game.obj("Analytics").destroy();
  game.eng.step();
  EXPECT_EQ(analytics::FirebaseHandler::instance, nullptr);  // senders now skip their events
}

TEST_F(FirebaseHandlerTest, StartsTheServiceFourSecondsAfterTheSceneIsSetUp) {
  // Switched off first, so the enabled state seen at the end can only come from the check's
  // successful answer.
  game.analytics.SetAnalyticsCollectionEnabled(false);
  enter();
  const int before = game.analytics.checks_started();  // the event handler's own check
  // 3.9 s stays just short of the four-second delay and the next 0.2 s crosses it, at 4.1 s,
  // leaving some room for frame length.
  game.eng.run_for(3.9);
  EXPECT_EQ(game.analytics.checks_started(), before);
  EXPECT_TRUE(game.http.requested.empty());
  game.eng.run_for(0.2);
  EXPECT_EQ(game.analytics.checks_started(), before + 1);
  settle();
  EXPECT_TRUE(game.analytics.collection_enabled());
  // The address the data names (the tests' copy of the data sends it to loopback).
  const auto address =
      must_load(scenes::load_common_data(scenes::default_data_dir())).probe_address;
  EXPECT_EQ(game.http.requested, std::vector<std::string>{address});
}

TEST_F(FirebaseHandlerTest, AFailedCheckIsLoggedWithTheStatusName) {
  game.analytics.set_dependency_status(DependencyStatus::UnavailableMissing);
  enter();
  // Calling it directly avoids the four-second wait; settle() is still needed because the status
  // comes back from the worker.
  handler().FireBaseInit();
  settle();
  EXPECT_TRUE(game.log.contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(FirebaseHandlerTest, NoInternetSkipsTheCheckButStillProbes) {
  game.network.state = engine::Reachability::None;
  game.http.answer = {0, "Could not resolve host"};
  enter();
  const int before = game.analytics.checks_started();
  // Starts out true so that the false seen after the step must have been written by the probe. It
  // gets there without any HTTP request, which the empty list confirms.
  handler().NetworkService = true;
  handler().FireBaseInit();
  EXPECT_EQ(game.analytics.checks_started(), before);
  game.eng.step();
  EXPECT_FALSE(handler().NetworkService);
  EXPECT_TRUE(game.http.requested.empty());  // a request without a network could only fail
}

TEST_F(FirebaseHandlerTest, ACheckThatCannotStartIsLoggedAndTheProbeStillRuns) {
  enter();
  // Armed after enter(), because the event handler starts a check of its own during start-up and
  // would use up this one-time failure.
  game.analytics.fail_next_start();
  handler().FireBaseInit();
  EXPECT_TRUE(game.log.contains("Could not start the Firebase dependency check"));
  // No frame has passed yet: the probe's request goes out within FireBaseInit itself, whether or
  // not the check could start.
  EXPECT_EQ(game.http.requested.size(), 1u);
}

TEST_F(FirebaseHandlerTest, AnAnswerAfterTheSceneIsGoneTouchesNothingOfIt) {
  game.analytics.set_dependency_status(DependencyStatus::UnavailableDisabled);
  game.analytics.hold_answers(true);  // else the answer may come while its sender is up
  enter();
  handler().FireBaseInit();
  game.load(kOther);  // the sender that asked is destroyed
  // Released only after the swap, so the answer is certain to find its asker gone. The status must
  // still be logged, so the report can't depend on the destroyed sender.
  game.analytics.hold_answers(false);
  settle();
  EXPECT_TRUE(
      game.log.contains("Could not resolve all Firebase dependencies: UnavailableDisabled"));
}

// Success needs both status 200 and an empty error text: 204 fails although it is a success code,
// and 200 with a timeout error fails too.
TEST_F(FirebaseHandlerTest, TheProbeIsTrueOnlyForHttp200) {
  struct Case {
    engine::HttpResponse answer;
    bool expected;
  } cases[] = {
      {{200, ""}, true},
      {{204, ""}, false},
      {{301, ""}, false},
      {{404, ""}, false},
      {{500, ""}, false},
      {{0, "Connection refused"}, false},
      {{0, "Could not resolve host"}, false},
      {{200, "Timeout was reached"}, false},
  };
  enter();
  for (const Case& c : cases) {
    game.http.answer = c.answer;
    // Preset to the opposite of the expected result, so a probe that wrote its answer here would
    // be caught by the last check of the loop.
    handler().NetworkService = !c.expected;
    std::optional<bool> result;
    handler().CheckInternetConnection([&](bool r) { result = r; });
    EXPECT_FALSE(result.has_value());  // the answer comes on a later frame
    game.eng.step();
    ASSERT_TRUE(result.has_value()) << c.answer.status;
    EXPECT_EQ(*result, c.expected) << c.answer.status << " " << c.answer.error;
    EXPECT_EQ(handler().NetworkService, !c.expected);  // only CheckInternet stores it
  }
}

// CheckInternet returns the stored value at once and starts a probe that replaces it later. The
// first call gives the initial false, and its probe then stores true. The second call returns that
// true even though its own probe is about to get a 503, which turns the value false one step
// later.
TEST_F(FirebaseHandlerTest, CheckInternetAnswersThePreviousProbeAndStoresTheNewOne) {
  enter();
  game.http.hold = true;
  EXPECT_FALSE(handler().CheckInternet());
  game.eng.run_for(1.0);
  EXPECT_FALSE(handler().NetworkService);  // still waiting
  game.http.release();
  game.eng.step();
  EXPECT_TRUE(handler().NetworkService);
  game.http.hold = false;
  game.http.answer = {503, ""};
  EXPECT_TRUE(handler().CheckInternet());
  game.eng.step();
  EXPECT_FALSE(handler().NetworkService);
}

TEST_F(FirebaseHandlerTest, AProbeAnsweredAfterTheSceneIsGoneIsHarmless) {
  enter();
  // The held answer would count as a success, so if it were applied to the new scene's sender,
  // NetworkService would read true at the end.
  game.http.hold = true;
  handler().CheckInternet();
  enter(kOther);
  game.http.release();
  game.eng.step();
  EXPECT_FALSE(handler().NetworkService);  // the new scene's sender never probed
}

TEST(CommonData, TheProbeAddressMustBeAWebAddress) {
  const auto dir = std::filesystem::temp_directory_path() / "capsort_common_data_test";
  std::filesystem::create_directories(dir);
  // In turn: a scheme that isn't for the web, a value that isn't a string, a missing key, and a
  // space in the host name.
  for (const char* bad : {R"({"probe_address": "file:///etc/passwd"})", R"({"probe_address": 7})",
                          R"({})", R"({"probe_address": "http://a b/"})"}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader reads the file. Opening it also truncates the previous case's text.
    std::ofstream(dir / "analytics.json") << bad;
    auto loaded = scenes::load_common_data(dir);
    ASSERT_FALSE(loaded) << "accepted " << bad;
    const std::string& says = loaded.error().message;
    // The message must name both the file and the key, so that whoever edits the data can find the
    // mistake.
    EXPECT_NE(says.find("analytics.json"), std::string::npos) << says;
    EXPECT_NE(says.find("probe_address"), std::string::npos) << says;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
