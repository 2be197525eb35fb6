// The premium cap offer of a full endless bar, on the real scenes, the real ad manager and the
// stand-in ads network: the cap is collected once when its video is watched or when the player
// takes the free cap instead; a video that does not pay leaves the offer where it was. Only the
// watched video pays its coins on top of the cap.
#include <gtest/gtest.h>

#include <functional>

#include "core/keys.h"
#include "core/reward_amounts.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "placements/returning_player.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;

enum class Outcome { Watched, ClosedEarly, NoFill, Offline, Declined };

struct PremiumRun {
  TestGame game;
  explicit PremiumRun(Outcome outcome) {
    launch_returning_player(game);
    if (outcome == Outcome::NoFill) game.ads_sdk->network().set_fill_all(false);
    game.load("2_CapsGamePlayOpen");
    game.eng.run_for(1);
    if (outcome == Outcome::Offline) game.network.state = engine::Reachability::None;
    // A full bar offers the new cap.
    game.store.set(k::BarGift, 1);  // the round's gift answered: the cap comes alone
    game.obj("NewCoinBar").get<engine::ProgressBar>()->set_fill(1);
    matching::Manager::ins->FillamountCheck();
    EXPECT_TRUE(shown("UnlockCapPanel"));
  }
  bool shown(const char* name) { return game.obj(name).active(); }
  // Runs until a video is on screen or the loading panel has given up.
  bool video_shown() {
    for (int i = 0; i < 60 * 12; ++i) {
      if (game.ads_sdk->screen_ad()) return true;
      game.eng.step();
    }
    return false;
  }
};

TEST(PremiumCapOffer, StaysUntilItIsPaidOrTakenForFree) {
  struct Case {
    Outcome outcome;
    const char* name;
    bool video;      // a video comes on screen
    bool collected;  // the cap is collected by the video itself
  };
  const Case cases[] = {
      {Outcome::Watched, "watched", true, true},
      {Outcome::ClosedEarly, "closed early", true, false},
      {Outcome::NoFill, "no fill", false, false},
      {Outcome::Offline, "offline", false, false},
      {Outcome::Declined, "declined", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PremiumRun run(c.outcome);
    const int coins = run.game.key(k::Coin);
    if (c.outcome == Outcome::Offline) {
      // No video can come: the button is off and takes no press.
      EXPECT_NE(run.game.eng.press(run.game.obj("PremiumCapBtn")), "");
      run.game.eng.run_for(1);
      EXPECT_FALSE(run.shown("RewardedLoadingPanel"));
    } else if (c.outcome != Outcome::Declined) {
      run.game.press("PremiumCapBtn");
      ASSERT_EQ(run.video_shown(), c.video);
      if (c.outcome == Outcome::Watched) run.game.ads_sdk->watch_to_end();
      if (c.outcome == Outcome::ClosedEarly) run.game.ads_sdk->close();
      run.game.eng.run_for(1);
      EXPECT_FALSE(run.shown("RewardedLoadingPanel"));
    }
    EXPECT_EQ(run.game.key(k::LevelIndex), c.collected ? 1 : 0);
    if (!c.collected) {
      // The offer is still there, the bar still full, the board still covered.
      EXPECT_TRUE(run.shown("UnlockCapPanel"));
      EXPECT_FALSE(run.shown("GridObject"));
      EXPECT_EQ(run.game.obj("NewCoinBar").get<engine::ProgressBar>()->fill(), 1.0f);
      // Its free path takes the cap.
      run.game.press("FreeCapBtn");
      run.game.eng.run_for(0.1);
      EXPECT_EQ(run.game.key(k::LevelIndex), 1);
    }
    // Collected exactly once, onto a fresh screen with an empty bar.
    run.game.eng.run_for(1);
    EXPECT_EQ(run.game.key(k::LevelIndex), 1);
    EXPECT_EQ(run.game.key(k::MaterialPref), 4);
    EXPECT_FALSE(run.shown("UnlockCapPanel"));
    EXPECT_TRUE(run.shown("GridObject"));
    EXPECT_EQ(run.game.obj("NewCoinBar").get<engine::ProgressBar>()->fill(), 0.0f);
    EXPECT_EQ(run.game.key(k::Coin) - coins, c.collected ? core::kPremiumCapCoins : 0);
  }
}

}  // namespace

namespace {

// A video that ends after the screen it was offered on has gone (the game moved on while it
// played) pays into the store what the offer's game operation would have stored.
TEST(RewardAfterItsScreen, IsPaidIntoTheStore) {
  struct Case {
    const char* name;
    std::function<void(TestGame&)> open;
    std::string_view key;
    int expected;
  };
  const Case cases[] = {
      {"premium cap",
       [](TestGame& g) {
         g.store.set(k::BarGift, 1);  // the round's gift answered: the cap comes alone
         g.obj("NewCoinBar").get<engine::ProgressBar>()->set_fill(1);
         matching::Manager::ins->FillamountCheck();
         g.press("PremiumCapBtn");
       },
       k::LevelIndex, 1},
      {"dino charge",
       [](TestGame& g) {
         g.press("AnimalDestoryBtnList[1]");  // none left: the offer panel
         g.press("RewardAnimalBtn[1]");
       },
       k::MatchDinoDestroy, 1},
      {"panda unlock", [](TestGame& g) { g.press("AnimalWatchBtnList[2]"); }, k::MatchPandalock, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    launch_returning_player(game);
    game.eng.store().set(k::MatchDinolock, 1);  // unlocked, no charge left
    game.eng.store().set(k::DealFirstTime, 1);
    game.load("2_CapsGamePlayOpen");
    game.eng.run_for(1);
    c.open(game);
    for (int i = 0; i < 60 * 12 && !game.ads_sdk->screen_ad(); ++i) game.eng.step();
    ASSERT_TRUE(game.ads_sdk->screen_ad());
    game.eng.scenes().load("0_MainMenu");
    game.eng.run_for(0.5);
    ASSERT_EQ(matching::Manager::ins, nullptr);
    EXPECT_NE(game.key(c.key), c.expected) << "nothing before the end of the video";
    game.ads_sdk->watch_to_end();
    game.eng.run_for(1);
    EXPECT_EQ(game.key(c.key), c.expected);
    EXPECT_TRUE(game.log.contains("paid into the store: its screen is gone"));
  }
  matching::Manager::ResetStatics();
}

}  // namespace
