// The demo's endless player stops with one line on what the mode must never do, checked on
// boards put in that state by hand.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "app/demo/demo_player.h"
#include "core/keys.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"
#include "play/cap_stack.h"
#include "support/test_game.h"

namespace {

// One case: `breaks` spoils a game that is already loaded, and `what` is the whole text the demo
// must then fail with, compared exactly, so a change of wording in the player needs the same
// change here.
struct Broken {
  const char* what;
  std::function<void(TestGame&, matching::Manager&)> breaks;
};

TEST(DemoEndlessChecks, EachBrokenPromiseStopsTheDemoWithOneLine) {
  const Broken cases[] = {
      {"endless mode, match 1: slot 2 holds 5 caps",
       [](TestGame&, matching::Manager& m) {
         // One cap more brings slot 2 to the 5 the message names, one above the four a stack may
         // hold.
         const int one[] = {0};
         m.Play().stack_below(2, one);
       }},
      {"endless mode, match 1: the next-cap picture is blank",
       [](TestGame&, matching::Manager& m) { m.NextCap->picture.clear(); }},
      {"endless mode, match 1: a board without a move and no way out: the deal asks for a video "
       "(0 deals left)",
       [](TestGame& g, matching::Manager& m) {
         for (int s = 0; s < 4; ++s) m.SetTapEnabled(s, false);  // no slot takes a tap
         // With no tap possible, an empty deal stock closes the other way out.
         g.eng.store().set(core::keys::DealStock, 0);
       }},
      {"endless mode, match 1: the bar is full and nothing opened (MaterialPref 3)",
       [](TestGame&, matching::Manager& m) { m.NewCoinBar->set_fill(1); }},
      {"endless mode, match 1: a fresh board has no move",
       [](TestGame&, matching::Manager& m) {
         // The stacks begin with 0, 1 and 2, no two alike. Colour 2 is among them, so this is not
         // the missing-colour case below.
         const std::vector<int> tops[] = {{0, 2}, {1, 2}, {2, 0}, {}};
         for (int s = 0; s < 4; ++s) m.Play().arrange(s, tops[s]);
       }},
      {"endless mode, match 1: a fresh board lacks the newest colour (2)",
       [](TestGame&, matching::Manager& m) {
         // Four equal stacks of 0 and 1 leave colour 2 nowhere on the board.
         for (int s = 0; s < 4; ++s) m.Play().arrange(s, std::vector<int>{0, 1, 0, 1});
       }},
      {"endless mode, match 1: two full-screen panels at once: GiftPanel and AdsBreakMatching",
       [](TestGame& g, matching::Manager&) {
         g.obj("GiftPanel").set_active(true);
         g.obj("AdsBreakMatching").set_active(true);
       }},
      {"endless mode, match 1: the board shows through DealStockPanel",
       [](TestGame& g, matching::Manager&) { g.obj("DealStockPanel").set_active(true); }},
      {"endless mode, match 1: the feedback CoinReward shows through GiftPanel",
       [](TestGame& g, matching::Manager& m) {
         m.GiftPanel->set_active(true);
         // Unlike the DealStockPanel case, the board is covered here, so that what shows through
         // is the feedback alone.
         m.CoverBoard();
         g.obj("CoinReward").set_active(true);
       }},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    // `ins` is static and outlives a case's game, so each case starts from cleared statics.
    matching::Manager::ResetStatics();
    TestGame game;
    game.load("2_CapsGamePlayOpen");
    c.breaks(game, *matching::Manager::ins);
    std::ostringstream out;
    app::demo::DemoPlayer player(game.eng, out);
    try {
      player.play_matching(1);
      // Reached only when nothing was thrown; it doesn't end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "the demo went on";
    } catch (const app::demo::DemoFailure& e) {
      EXPECT_EQ(std::string(e.what()), c.what);
    }
  }
  // Leaves nothing of the last game to later tests in this process.
  matching::Manager::ResetStatics();
}

}  // namespace
