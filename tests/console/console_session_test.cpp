// The console through the real binary: every command answers one JSON line, errors included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "console/capsort_process.h"
#include "core/keys.h"
#include "scenes/scene_list.h"

namespace {

using nlohmann::json;

const std::string kCoin{core::keys::Coin};

// One command and what its answer must hold. error_part is looked at only when ok is false, and
// check may stay empty where the ok flag is all that matters.
struct Step {
  std::string command;
  bool ok;
  std::string error_part;  // for failures: a part of the error text
  std::function<void(const json&)> check = nullptr;
};

// The store path depends only on dir, so two runs given the same folder share one progress file,
// while a new ScratchDir starts afresh.
std::vector<std::string> session_args(const ScratchDir& dir) {
  return {"console", "--store", (dir / "progress.db").string(), "--network", "none", "--seed", "7"};
}

// The steps form one running session, so their order matters: later ones rely on the scene and the
// coin value that earlier ones left, and an answer is matched to its step by position alone.
TEST(ConsoleSession, EveryCommandAnswersOneJsonLine) {
  const std::vector<Step> steps = {
      {"load 1", true, "", [](const json& r) { EXPECT_EQ(r["scene"], core::scenes::kMainMenu); }},
      {"load " + std::string(core::scenes::kSorting), true, "",
       [](const json& r) { EXPECT_EQ(r["scene"], core::scenes::kSorting); }},
      {"set " + kCoin + " 1250", true, "", [](const json& r) { EXPECT_EQ(r["value"], 1250); }},
      {"set " + kCoin + " -2147483648", true, ""},
      {"set " + kCoin + " 1250", true, ""},
      {"get " + kCoin, true, "", [](const json& r) { EXPECT_EQ(r["value"], 1250); }},
      {"get NeverWritten", true, "", [](const json& r) { EXPECT_EQ(r["value"], 0); }},
      {"set " + kCoin + " 2147483648", false, "32-bit"},
      {"set " + kCoin + " 12abc", false, "32-bit"},
      {"set " + kCoin + " 1.5", false, "32-bit"},
      {"set " + kCoin, false, "usage"},
      {"load NoSuchScene", false, "no scene"},
      {"load 42", false, "no scene"},
      {"dance", false, "unknown command"},
      {"press NoSuchButton", false, "no object"},
      {"press Analytics", false, "not a button"},
      {"tap NoSuchObject", false, "no object"},
      {"call NoSuchComponent Op", false, "no active component"},
      {"call FirebaseHandler NoSuchOp", false, "no operation"},
      {"frames 30", true, ""},
      {"run 0.5", true, ""},
      {"run -1", false, "seconds"},
      {"frames many", false, "whole number"},
      // Past ten minutes of game time one command would hold the console for seconds.
      {"run 86400", false, "seconds must be a number from 0 to 600"},
      {"run 600.5", false, "seconds must be a number from 0 to 600"},
      {"frames 36001", false, "whole number from 0 to 36000"},
      {"frames 2147483647", false, "whole number from 0 to 36000"},
      {"network carrier", true, "", [](const json& r) { EXPECT_EQ(r["network"], "carrier"); }},
      {"network wifi", false, "none, carrier or lan"},
      {"tree", true, "",
       [](const json& r) {
         // The two refused loads, "NoSuchScene" and "42", came after the sorting scene was opened
         // and must not have moved the session off it.
         EXPECT_EQ(r["scene"], core::scenes::kSorting);
         ASSERT_TRUE(r["roots"].is_array());
         EXPECT_FALSE(r["roots"].empty());
       }},
      {"tree Analytics", true, "",
       [](const json& r) {
         EXPECT_EQ(r["tree"]["name"], "Analytics");
         EXPECT_EQ(r["tree"]["active"], true);
         // Searching the dumped text finds the component whatever shape its entry in the list has.
         EXPECT_NE(r["tree"]["components"].dump().find("FirebaseHandler"), std::string::npos);
       }},
      {"state", true, "",
       [](const json& r) {
         EXPECT_EQ(r["scene"], core::scenes::kSorting);
         EXPECT_TRUE(r["time"].is_number());
         EXPECT_TRUE(r["frame"].is_number_integer());
         // Still 1250 after the refused sets: "2147483648", "12abc", "1.5" and the one with no
         // value must write nothing.
         EXPECT_EQ(r["keys"][kCoin], 1250);
         EXPECT_TRUE(r["slots"].is_array());
         // -1 stands for no selection; the only tap in the script named an object that does not
         // exist.
         EXPECT_EQ(r["selected"], -1);
         // The quotes are part of the search, so a longer name that merely contains Analytics does
         // not match.
         EXPECT_NE(r["visible"].dump().find("\"Analytics\""), std::string::npos);
         EXPECT_TRUE(r["labels"].is_object());
         EXPECT_TRUE(r["bars"].is_object());
         EXPECT_TRUE(r["events"].is_array());
         EXPECT_TRUE(r["log"].is_array());
       }},
      {"quit", true, ""},
  };
  // Comment lines, blank lines and the comment trailing each command must give no answer of their
  // own, or the count below would exceed the number of steps.
  std::string script = "# a session\n\n";
  for (const auto& s : steps) script += s.command + "   # one answer each\n\n";
  script += "get " + kCoin + "\n";  // after quit: never read

  ScratchDir dir;
  auto result = run_capsort(session_args(dir), script, dir);
  EXPECT_EQ(result.exit_code, 0);
  auto answers = json_lines(result);
  // Fatal on a mismatch, because the loop indexes answers and result.out by step number. A "get"
  // answered after quit would also show up here as one answer too many.
  ASSERT_EQ(answers.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].command + " -> " + result.out[i]);
    const json& r = answers[i];
    EXPECT_EQ(r["ok"], steps[i].ok);
    if (!steps[i].ok) {
      ASSERT_TRUE(r["error"].is_string());
      // A substring match, so an error may say more than error_part as long as it contains it.
      EXPECT_NE(r["error"].get<std::string>().find(steps[i].error_part), std::string::npos);
    }
    if (steps[i].check) steps[i].check(r);
  }
  // Time moves by the fixed step: 30 frames, then half a second.
  EXPECT_EQ(answers[20]["frame"].get<int>() - answers[19]["frame"].get<int>(), 30);
  // Answers 19 and 20 belong to "frames 30" and "run 0.5", counted from zero, so a step added
  // before them shifts both numbers. Half a second is 30 frames, which makes a step 1/60 s; the
  // tolerance absorbs rounding in the summed time.
  EXPECT_NEAR(answers[20]["time"].get<double>() - answers[19]["time"].get<double>(), 0.5, 1e-3);
}

TEST(ConsoleSession, ProgressSurvivesTheNextSession) {
  ScratchDir dir;
  // The first session ends only because its input does, so the value must reach the file without a
  // quit command.
  auto first = run_capsort(session_args(dir), "set " + kCoin + " 321\n", dir);  // no quit: EOF
  ASSERT_EQ(first.exit_code, 0);
  // The same dir gives the same progress.db. No scene is loaded here: get and state must both read
  // the stored 321 without one.
  auto second = run_capsort(session_args(dir), "get " + kCoin + "\nstate\n", dir);
  auto answers = json_lines(second);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["value"], 321);
  EXPECT_EQ(answers[1]["keys"][kCoin], 321);
}

}  // namespace
