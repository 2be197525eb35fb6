// The progress keys and the analytics events through the real binary's console.
#include <gtest/gtest.h>

#include <fstream>

#include "console/capsort_process.h"
#include "core/keys.h"

namespace {

using nlohmann::json;

// The store sits in the test's own scratch folder, so each run starts with no progress; the fixed
// seed and absent network keep runs repeatable.
std::vector<std::string> args(const ScratchDir& dir) {
  return {"console", "--store", (dir / "progress.db").string(), "--network", "none", "--seed", "3"};
}

TEST(ConsoleKeys, AFreshStoreReadsZeroForEveryKeyByItsExactName) {
  std::string script = "state\n";
  for (auto k : core::keys::All) script += "get " + std::string(k) + "\n";
  ScratchDir dir;
  // One answer comes back per script line: `state` gives answer 0, so the `get` of key i gives
  // answer 1 + i.
  auto answers = json_lines(run_capsort(args(dir), script, dir));
  ASSERT_EQ(answers.size(), 1 + core::keys::All.size());
  const json& keys = answers[0]["keys"];
  // Catches an extra key in the state, which the loop over the known names would not notice.
  EXPECT_EQ(keys.size(), core::keys::All.size());
  for (std::size_t i = 0; i < core::keys::All.size(); ++i) {
    const std::string k(core::keys::All[i]);
    EXPECT_EQ(keys[k], 0) << k;
    EXPECT_EQ(answers[1 + i]["key"], k);
    EXPECT_EQ(answers[1 + i]["value"], 0) << k;
  }
}

TEST(ConsoleKeys, SetGetAndStateSpeakTheStoredNames) {
  std::string script;
  // Each key gets its own value, counting from 1, so two keys sharing a slot or a `set` that
  // stored nothing would show.
  int v = 1;
  for (auto k : core::keys::All)
    script += "set " + std::string(k) + " " + std::to_string(v++) + "\n";
  script += "get Dinosour\nget MatchBomblock\nstate\n";
  ScratchDir dir;
  auto answers = json_lines(run_capsort(args(dir), script, dir));
  ASSERT_EQ(answers.size(), core::keys::All.size() + 3);
  const std::size_t n = core::keys::All.size();
  EXPECT_EQ(answers[n]["key"], "Dinosour");
  // Holds because this key is eleventh in `All`; inserting or moving a key ahead of it changes the
  // number.
  EXPECT_EQ(answers[n]["value"], 11);
  EXPECT_EQ(answers[n + 1]["key"], "MatchBomblock");
  const json& keys = answers[n + 2]["keys"];
  v = 1;
  for (auto k : core::keys::All) EXPECT_EQ(keys[std::string(k)], v++) << k;
}

TEST(ConsoleEvents, StateListsTheEventsSentSinceTheLastStateAndTheFileKeepsThemAll) {
  ScratchDir dir;
  auto answers = json_lines(run_capsort(args(dir),
                                        "load 1\ncall MainMenuHandler SettingOpen\nstate\n"
                                        "call MainMenuHandler CollectionOpen\nstate\nstate\n",
                                        dir));
  // Answers 2, 4 and 5 are the three `state` replies; the last follows no call, so its list must
  // be empty.
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[2]["events"], (json{"Setting_"}));
  EXPECT_EQ(answers[4]["events"], (json{"Collection_"}));
  EXPECT_EQ(answers[5]["events"], json::array());
  std::ifstream file(state_file(dir, "analytics.jsonl"));
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);) names.push_back(json::parse(line)["event"]);
  // Reporting an event in `state` clears it from the next reply but not from the file, which keeps
  // both in sending order.
  EXPECT_EQ(names, (std::vector<std::string>{"Setting_", "Collection_"}));
}

}  // namespace
