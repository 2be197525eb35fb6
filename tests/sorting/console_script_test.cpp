// The real binary's console plays a whole level from a fresh store.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/scratch_dir.h"

namespace {

// Runs the built program as a child process, feeds it a script and checks what it prints. The
// helper collects standard output line by line, and the test parses each line as a JSON answer
// that must report success. The last answer carries the final state, from which the stored keys
// and open slots are checked. If the pipe cannot be opened the list comes back empty, which the
// test's first assertion turns into a failure.
std::vector<std::string> run_lines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  pclose(pipe);
  return lines;
}

TEST(SortingConsole, AScriptPlaysTheFirstLevelFromAFreshStore) {
  ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  std::string script = std::string(CAPSORT_SOURCE_DIR) + "/tests/sorting/first_level.script";
  // Single quotes keep paths with spaces whole in the shell, and standard error is dropped so that
  // log text cannot mix with the JSON lines.
  std::string command = std::string("'") + CAPSORT_BINARY + "' console --store '" +
                        (dir / "progress.db").string() + "' --network none --seed 5 --script '" +
                        script + "' 2>/dev/null";
  auto lines = run_lines(command);
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    // With exceptions turned off, a malformed line gives a discarded value, and the assertion can
    // then print the line itself.
    auto answer = nlohmann::json::parse(l, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << l;
    // An answer without an "ok" field counts as a failure.
    EXPECT_TRUE(answer.value("ok", false)) << l;
  }
  auto state = nlohmann::json::parse(lines.back());
  const auto& keys = state["keys"];
  EXPECT_EQ(state["scene"], "3_CapsGamePlaySorting");
  EXPECT_EQ(keys["Coin"], 400);  // two matches; the next level gives its coins with its slot
  EXPECT_EQ(keys["Diamond"], 1);
  EXPECT_EQ(keys["SortingLevelLock"], 1);
  EXPECT_EQ(keys["SortingLevelIndex"], 1);
  EXPECT_EQ(keys["SortingMatchCap"], 0);
  EXPECT_EQ(keys["FillerPercentage"], 20);
  EXPECT_EQ(keys["FillerImage"], 0);
  EXPECT_EQ(keys["SlotSortingIndex1"], 1);
  EXPECT_EQ(keys["SlotSortingIndex2"], 1);
  EXPECT_EQ(keys["SortingMaterialPref"], 1);
  // Level 2 waits for slot 4 to be bought: only slots 1 and 2 stand open.
  int open = 0;
  for (const auto& s : state["slots"]) open += s["open"].get<bool>() ? 1 : 0;
  EXPECT_EQ(open, 2);
}

}  // namespace
