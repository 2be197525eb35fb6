/*
 * Tests the analytics service by itself, without a game or a scene. Events pass a name check and
 * the collection switch, then go to a bounded list in memory and, when a folder is given, to a
 * file of JSON lines that rotates by size. Dependency checks run apart from this, on a worker that
 * calls back with a preset status. Tests that read the file first let the service go out of scope,
 * and tests that read a callback's results first call wait_idle() or destroy the service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/fakes.h"
#include "sdk/analytics/analytics.h"
#include "support/scratch_dir.h"

namespace {

using sdk::analytics::Analytics;
using sdk::analytics::DependencyStatus;

// The cases pin the rule: 1 to 40 characters, an ASCII letter first, then ASCII letters, digits or
// underscores. The accented letter fails because its UTF-8 bytes lie outside ASCII.
TEST(AnalyticsSdk, AcceptsOnlyNamesTheServiceTakes) {
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {
      {"MissionStart_0", true},
      {"FB_OceanLevel_3_Start", true},
      {"a", true},
      {std::string(40, 'x'), true},
      {std::string(41, 'x'), false},
      {"", false},
      {"_Leading", false},
      {"9Lives", false},
      {"Shop open", false},
      {"Dash-name", false},
      {"Caf\xc3\xa9", false},
      {"Line\nBreak", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Analytics::valid_event_name(c.name), c.ok) << c.name;
}

TEST(AnalyticsSdk, RefusedNamesAreLoggedAndNotRecorded) {
  Analytics a;
  std::vector<std::string> lines;
  a.set_log([&](std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(a.LogEvent("Bad name\nforged line"));
  EXPECT_TRUE(a.events().empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("refused"), std::string::npos);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);  // the name is quoted, not written raw
}

TEST(AnalyticsSdk, EventsGoToTheFileOneJsonObjectALineWithTheClocksUtcTime) {
  ScratchFolder dir;
  engine::FakeClock clock;
  clock.now_ms = 1'798'000'000'123;  // 2026-12-23T04:26:40.123Z
  {
    // The inner block destroys this service before the next one opens the same folder, as a real
    // relaunch would.
    Analytics a({dir.path()});
    a.set_clock(&clock);
    EXPECT_TRUE(a.LogEvent("MainMenu_"));
    // One second on the fake clock moves the written time from 04:26:40.123 to 04:26:41.123, so
    // the stamp is taken per event and keeps its milliseconds.
    clock.now_ms += 1000;
    EXPECT_TRUE(a.LogEvent("LevelSelection_0"));
    EXPECT_FALSE(a.LogEvent("not sent!"));
    ASSERT_EQ(a.events().size(), 2u);
    EXPECT_EQ(a.events()[1].utc_ms, 1'798'000'001'123);
  }
  {
    Analytics again({dir.path()});  // a relaunch appends
    again.set_clock(&clock);
    again.LogEvent("Setting_");
  }
  std::ifstream in(dir.path() / sdk::analytics::kEventFileName);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // Two events from the first run and one from the second; the refused name leaves no line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"time", "2026-12-23T04:26:40.123Z"}, {"event", "MainMenu_"}}));
  EXPECT_EQ(lines[1]["event"], "LevelSelection_0");
  EXPECT_EQ(lines[1]["time"], "2026-12-23T04:26:41.123Z");
  EXPECT_EQ(lines[2]["event"], "Setting_");
}

TEST(AnalyticsSdk, TheFileRotatesBySizeWhilePlayGoesOnKeepingOneOldFile) {
  constexpr std::int64_t kLimit = 1000;
  constexpr int kEvents = 150;  // some ten limits' worth
  ScratchFolder dir;
  const auto file = dir.path() / sdk::analytics::kEventFileName;
  const auto old_file = std::filesystem::path(file.string() + ".1");
  {
    // The settings are the folder, the number of events kept in memory and the file's size limit
    // in bytes.
    Analytics a({dir.path(), 10, kLimit});
    for (int i = 0; i < kEvents; ++i) ASSERT_TRUE(a.LogEvent("Event_" + std::to_string(i)));
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
  std::vector<std::string> kept;
  // The old file is read first so that the events come out in the order they were sent.
  for (const auto& f : {old_file, file}) {
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    // The limit holds for both files, so the switch has to happen before the line that would pass
    // it.
    EXPECT_LE(std::filesystem::file_size(f), static_cast<std::uintmax_t>(kLimit)) << f;
    std::ifstream in(f);
    for (std::string l; std::getline(in, l);)
      kept.push_back(nlohmann::json::parse(l)["event"].get<std::string>());
  }
  ASSERT_FALSE(kept.empty());
  // What survives must be the newest events without a gap: if 30 were kept, they would run from
  // Event_120 to Event_149.
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i], "Event_" + std::to_string(kEvents - kept.size() + i));
}

TEST(AnalyticsSdk, AFolderItCannotWriteKeepsEventsInMemory) {
  Analytics a({"/nonexistent/capsort/folder"});
  // LogEvent still returns true, so a caller can't learn from its result that the file failed.
  EXPECT_TRUE(a.LogEvent("MainMenu_"));
  EXPECT_EQ(a.event_names(), std::vector<std::string>{"MainMenu_"});
}

TEST(AnalyticsSdk, KeepsABoundedListInMemory) {
  // The second setting caps the list at 3 and the oldest go first: A4 pushes out A1, then A5
  // pushes out A2.
  Analytics a({{}, 3});
  for (const char* n : {"A1", "A2", "A3", "A4", "A5"}) a.LogEvent(n);
  EXPECT_EQ(a.event_names(), (std::vector<std::string>{"A3", "A4", "A5"}));
}

TEST(AnalyticsSdk, CollectionOffDropsEvents) {
  Analytics a;
  EXPECT_TRUE(a.collection_enabled());
  a.SetAnalyticsCollectionEnabled(false);
  EXPECT_FALSE(a.LogEvent("DealPress_"));
  a.SetAnalyticsCollectionEnabled(true);
  EXPECT_TRUE(a.LogEvent("DealPress_"));
  // One entry, not two: an event refused while collection is off is dropped, not kept back for
  // later.
  EXPECT_EQ(a.event_names(), std::vector<std::string>{"DealPress_"});
}

TEST(AnalyticsSdk, TheDependencyCheckCompletesOnAWorkerWithTheSetStatus) {
  Analytics a;
  a.set_dependency_status(DependencyStatus::UnavailableUpdating);
  std::thread::id answered_on;
  DependencyStatus got = DependencyStatus::Available;
  a.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    answered_on = std::this_thread::get_id();
    got = s;
  });
  // The callback writes plain variables on the worker, so they may be read only after this wait.
  a.wait_idle();
  EXPECT_NE(answered_on, std::this_thread::get_id());
  EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);
  EXPECT_EQ(a.checks_started(), 1);
  EXPECT_EQ(a.DefaultInstance().name, "[DEFAULT]");
  EXPECT_EQ(&a.DefaultInstance(), &a.DefaultInstance());
}

TEST(AnalyticsSdk, ACheckThatCannotStartSaysSoOnce) {
  Analytics a;
  a.fail_next_start();
  int answered = 0;
  // True means the check could not start. Its callback is then not called and the check is not
  // counted, so both totals end at 1.
  EXPECT_TRUE(a.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answered; }));
  EXPECT_FALSE(a.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answered; }));
  a.wait_idle();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(a.checks_started(), 1);
}

TEST(AnalyticsSdk, ChecksPendingAtShutdownStillComplete) {
  // Declared outside the block because the callbacks may still run while the service's destructor
  // finishes the pending checks.
  int answered = 0;
  {
    Analytics a;
    for (int i = 0; i < 5; ++i)
      a.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answered; });
  }
  EXPECT_EQ(answered, 5);
}

TEST(AnalyticsSdk, StatusNamesAreTheServicesOwn) {
  EXPECT_STREQ(to_string(DependencyStatus::Available), "Available");
  EXPECT_STREQ(to_string(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
  EXPECT_STREQ(to_string(DependencyStatus::UnavailableOther), "UnavailableOther");
  // Pins the numbering as well: adding a status ahead of this one would shift its value and fail
  // here.
  EXPECT_EQ(static_cast<int>(DependencyStatus::UnavailableOther), 7);
}

}  // namespace
