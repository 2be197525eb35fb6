// The real binary's demo plays every sorting level from a fresh store and ends with what the
// game promises a player who finishes them: a diamond per level, every band's character and
// the last level unlocked; then matches of the endless mode.
// GCC 12 at -O1 with the sanitizers takes std::regex's own state moves for reads of
// uninitialised memory (a known false alarm in libstdc++), which -Werror turns into a failed
// build of the sanitizer presets.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct DemoRun {
  std::vector<std::string> lines;  // standard output
  int exit_code = -1;
};

// Runs the demo; with `errors_too` its error lines join the output lines. `env` goes before the
// command (VARIABLE=value ...).
DemoRun run(const std::string& args, bool errors_too = false, const std::string& env = "") {
  DemoRun r;
  std::string command =
      env + " '" + CAPSORT_BINARY + "' demo " + args + (errors_too ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::string line;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      r.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  int status = pclose(pipe);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The summary's "name: value" lines.
std::map<std::string, std::string> summary(const DemoRun& r) {
  std::map<std::string, std::string> out;
  static const std::regex field(R"(^([A-Za-z ]+): (.*)$)");
  for (const auto& l : r.lines) {
    std::smatch m;
    if (std::regex_match(l, m, field)) out[m[1]] = m[2];
  }
  return out;
}

TEST(Demo, PlaysEveryLevelAndEarnsWhatTheGamePromises) {
  ScratchFolder dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path store = dir.path() / "progress.db";
  // The progress is kept where asked; the records go where the game keeps them.
  const fs::path state = dir.path() / "state";
  DemoRun r = run("--store '" + store.string() + "' --matches 60", false,
                  "XDG_STATE_HOME='" + state.string() + "'");
  ASSERT_EQ(r.exit_code, 0);

  // One line per level, in order, each reaching its goal.
  static const std::regex level_line(
      R"(^level +(\d+) +goal (\d+) +matches (\d+) .* diamonds +(\d+).*)");
  int expected = 1;
  for (const auto& l : r.lines) {
    std::smatch m;
    if (!std::regex_match(l, m, level_line)) continue;
    EXPECT_EQ(std::stoi(m[1]), expected) << l;
    EXPECT_EQ(m[2], m[3]) << l;
    EXPECT_EQ(std::stoi(m[4]), expected) << "a diamond per level: " << l;
    ++expected;
  }
  EXPECT_EQ(expected, 31);

  auto s = summary(r);
  EXPECT_EQ(s["levels"], "30 of 30");
  EXPECT_GE(std::stoi(s["diamonds"]), 30);  // the endless mode's gifts pay more
  EXPECT_EQ(s["SortingLevelLock"], "29");
  EXPECT_EQ(s["characters"], "6 (dino, panda, penguin, tiger, elephant, lion)");
  // Each tutorial taught by doing: four slots bought, four power-ups used, four gifts opened.
  EXPECT_EQ(s["tutorials"], "4 slots bought, 4 power-ups used, 4 gifts opened");
  // The last gift leaves nine colours in play.
  EXPECT_EQ(s["caps"].substr(s["caps"].find(',')), ", 9 colours");
  EXPECT_NE(s["events sent"], "0");

  // Then the endless mode: every match made, the first new caps collected on the way.
  static const std::regex endless(R"(^60 matches, (\d+) new caps, (\d+) gifts, .*)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(s["endless mode"], m, endless)) << s["endless mode"];
  EXPECT_GE(std::stoi(m[1]), 1);
  EXPECT_GE(std::stoi(m[2]), 1);
  EXPECT_TRUE(fs::exists(store));  // the store asked for is kept

  // Every level's start and completion reached the analytics service.
  EXPECT_FALSE(fs::exists(dir.path() / "analytics.jsonl")) << "beside the progress file";
  std::ifstream events(state / "capsort" / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  for (int level = 0; level < 30; ++level)
    for (const char* name : {"MissionStart_", "MissionComplete_"}) {
      std::string event = "\"" + std::string(name) + std::to_string(level) + "\"";
      EXPECT_NE(all.find(event), std::string::npos) << event;
    }
}

// A game whose first slot costs more than the tutorial hands out cannot be played on; the demo
// says where it stopped in one line and fails.
TEST(Demo, ALevelThatCannotBeCompletedFailsWithOneLine) {
  ScratchFolder dir;
  const fs::path data = dir.path() / "data";
  fs::copy(fs::path(CAPSORT_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  std::ifstream in(data / "sorting.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Stacks of two caps: the first level's two slots of 1 1 allow one match of the two it asks.
  const std::string caps = "\"NoofCaps\": 4,";
  auto at = text.find(caps);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, caps.size(), "\"NoofCaps\": 2,");
  std::ofstream(data / "sorting.json") << text;

  std::string command =
      std::string("'") + CAPSORT_BINARY + "' demo --data '" + data.string() + "' 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string err;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) err += static_cast<char>(ch);
  int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(err.find("capsort: demo: level 1: the board allows 1 of the 2 matches it asks for\n"),
            std::string::npos)
      << err;
}

// The watched skip offer on every level alone and on pairs of the levels that teach: what a
// skipped level teaches is granted, so every level after it can still be won. 39 whole runs of
// the binary (about 3 s in release): each single skip is a case a player can be in.
TEST(Demo, SkippingAnyLevelThroughTheOfferLeavesEveryLaterLevelWinnable) {
  std::vector<std::vector<int>> lists;
  for (int level = 1; level <= 30; ++level) lists.push_back({level});
  for (auto pair : std::vector<std::vector<int>>{
           {1, 6}, {2, 5}, {5, 15}, {7, 12}, {9, 11}, {14, 17}, {15, 19}, {19, 24}, {29, 30}})
    lists.push_back(pair);
  for (const auto& list : lists) {
    std::string arg;
    for (int level : list) arg += (arg.empty() ? "" : ",") + std::to_string(level);
    DemoRun r = run("--skip " + arg, true);
    std::string out;
    for (const auto& l : r.lines) out += l + "\n";
    EXPECT_EQ(r.exit_code, 0) << "--skip " << arg << "\n" << out;
    const int skipped = static_cast<int>(list.size());
    EXPECT_EQ(summary(r)["levels"],
              std::to_string(30 - skipped) + " of 30, " + std::to_string(skipped) + " skipped")
        << "--skip " << arg;
    for (int level : list) {
      char head[32];
      std::snprintf(head, sizeof head, "level %2d  skipped ", level);
      EXPECT_NE(out.find(head), std::string::npos) << "--skip " << arg << "\n" << out;
    }
  }
}

// With --dead-ends the demo buys slots once it can and leads each level without a power-up into
// a board with no move left: the game must tell it at once, and the free restart keep the slots,
// charge nothing and bring the level back, which is then won (else the demo fails in one line).
TEST(Demo, ADeadBoardAfterAPurchaseIsToldAndTheFreeRestartWinsTheLevel) {
  DemoRun r = run("--dead-ends", true);
  std::string out;
  for (const auto& l : r.lines) out += l + "\n";
  ASSERT_EQ(r.exit_code, 0) << out;
  auto s = summary(r);
  EXPECT_EQ(s["levels"], "30 of 30");
  // The slots bought to reach a dead end are not the tutorials' own.
  EXPECT_EQ(s["tutorials"].substr(0, 16), "4 slots bought, ") << s["tutorials"];
  static const std::regex told(
      R"(^level +(\d+) +goal (\d+) +matches (\d+) .* dead end after \d+ moves told, restarted free.*)");
  static const std::regex power_up(R"(.* (bomb|dino|panda|penguin) on slot .*)");
  int levels_told = 0;
  for (const auto& l : r.lines) {
    std::smatch m;
    if (!std::regex_match(l, m, told)) continue;
    ++levels_told;
    EXPECT_EQ(m[2], m[3]) << "the restarted level was not won: " << l;
    EXPECT_FALSE(std::regex_match(l, power_up)) << l;
  }
  // From level 10 on, when the first slot for sale is affordable, most levels are led there.
  EXPECT_GE(levels_told, 12) << out;
  EXPECT_EQ(s["dead ends"].substr(0, s["dead ends"].find(' ')), std::to_string(levels_told));
}

// The game's data with its connectivity probe on this machine: an on-line demo sends nothing off
// it.
fs::path loopback_data(const ScratchFolder& dir) {
  const fs::path data = dir.path() / "data";
  fs::copy(fs::path(CAPSORT_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  std::ifstream in(data / "analytics.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  static const std::regex address(R"("probe_address": "[^"]*")");
  std::ofstream(data / "analytics.json")
      << std::regex_replace(text, address, R"("probe_address": "http://127.0.0.1:9/")");
  return data;
}

// Far enough into the endless mode to pass the last colour, off line and on line, over a few
// seeds: the demo fails (exit 1, one line) on a stack above four caps, a board without a move
// and without a way out, a fresh board without a move or without the newest colour, two
// full-screen panels at once or the board through one, a reward paid zero times or twice, a
// stuck bar or a blank next cap.
TEST(Demo, TheEndlessModeGoesOnPastTheLastColourOffLineAndOnLine) {
  ScratchFolder dir;
  const fs::path data = loopback_data(dir);
  static const std::regex endless(
      R"(^560 matches, 20 new caps, (\d+) gifts, \d+ slots bought, \d+ deals, (\d+) premium caps, (\d+) full bars$)");
  for (const char* network : {"", " --online"}) {
    for (int seed : {1, 2, 3}) {
      const std::string args = "--matches 560 --seed " + std::to_string(seed) + network +
                               " --data '" + data.string() + "'";
      DemoRun r = run(args, true);
      std::string out;
      for (const auto& l : r.lines) out += l + "\n";
      ASSERT_EQ(r.exit_code, 0) << args << "\n" << out;
      std::smatch m;
      const std::string line = summary(r)["endless mode"];
      ASSERT_TRUE(std::regex_match(line, m, endless)) << args << ": " << line;
      EXPECT_GE(std::stoi(m[1]), 20) << args << ": a gift on every bar";
      if (*network) {
        EXPECT_GE(std::stoi(m[2]), 1) << args << ": premium videos pay";
      } else {
        EXPECT_EQ(m[2], "0") << args << ": no video comes off line";
      }
      EXPECT_GE(std::stoi(m[3]), 2) << args << ": full bars past the last colour pay";
      EXPECT_NE(out.find("MaterialPref 23"), std::string::npos) << args;
    }
  }
}

TEST(Demo, RefusesBadCommandLinesAndNeverPlaysOverProgress) {
  ScratchFolder dir;
  const fs::path store = dir.path() / "progress.db";
  { std::ofstream(store) << "someone's progress"; }
  struct Case {
    std::string args;
  };
  const Case cases[] = {
      {"--store '" + store.string() + "'"},
      {"--matches -1"},
      {"--matches"},
      {"--levels 3"},
      {"--skip"},
      {"--skip 0"},
      {"--skip 31"},
      {"--skip 1,,2"},
      {"--skip 1,x"},
  };
  for (const auto& c : cases) {
    DemoRun r = run(c.args);
    EXPECT_EQ(r.exit_code, 2) << c.args;
    EXPECT_TRUE(r.lines.empty()) << c.args;
  }
  std::ifstream in(store);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "someone's progress");
}

}  // namespace
