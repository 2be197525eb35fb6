// A first launch through the console: the consent screen waits, OK is pressed, and the menu
// opens after the splash.
#include <gtest/gtest.h>

#include "console/capsort_process.h"

namespace {

TEST(ConsoleStartUp, AFreshStoreWaitsForConsentThenOfflineOpensTheMenuTwoSecondsAfterOk) {
  ScratchDir dir;
  auto answers = json_lines(
      run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none"},
                  "load 0\n"
                  "run 30\n"
                  "state\n"
                  "press consentad_untickpanel/TickBox\n"
                  "press consenttad_tickpanel/OkButton\n"
                  "run 1.8\n"
                  "state\n"
                  "run 0.3\n"
                  "state\n",
                  dir));
  ASSERT_EQ(answers.size(), 9u);
  EXPECT_EQ(answers[2]["scene"], "StartUp") << "without OK the consent screen stays";
  EXPECT_EQ(answers[2]["keys"]["ConsentAd"], 0);
  EXPECT_EQ(answers[4]["ok"], true);
  EXPECT_EQ(answers[6]["scene"], "StartUp");
  EXPECT_EQ(answers[6]["keys"]["ConsentAd"], 1);
  EXPECT_EQ(answers[8]["scene"], "0_MainMenu");
}

}  // namespace
