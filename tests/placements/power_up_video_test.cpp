// A power-up paid by a rewarded video, in each mode: the offer's video watched to its end on the
// real ad manager, then the power-up's button and (in the mission mode) a slot: the slot is
// cleared at once, with no match counted.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "matching/manager.h"
#include "sorting/sorting_manager.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;

struct VideoCase {
  const char* name;
  int mode;  // "Mode": 0 matching, 1 sorting
  const char* scene;
  const char* watch;       // the offer
  const char* use;         // the power-up's button once the video has paid
  bool aimed;              // the mode asks for a slot tap to aim it
  std::string_view count;  // its uses
};

std::size_t Caps(TestGame& g, int slot) {
  return g.obj("Slot[" + std::to_string(slot) + "]").children().size();
}

TEST(PowerUpVideo, AWatchedVideoPaysAPowerUpThatWorksOnTheNextTap) {
  const VideoCase cases[] = {
      {"mission mode, bomb in a level without power-ups", 1, "3_CapsGamePlaySorting",
       "AnimalWatchBtn[0]/Watch", "AnimalWatchBtn[0]", true, k::BombMission},
      {"open world, bomb", 0, "2_CapsGamePlayOpen", "AnimalWatchBtnList[0]",
       "AnimalDestoryBtnList[0]", false, k::MatchBombDestroy},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    matching::Manager::ResetStatics();
    TestGame game;
    game.eng.store().set(k::ConsentAd, 1);
    game.eng.store().set(k::Mode, c.mode);
    game.eng.store().set(k::SortingLevelIndex, 2);
    game.load("StartUp");
    game.eng.run_for(16);
    game.ads_sdk->close();  // the splash's app-open ad
    game.load(c.scene);
    game.eng.run_for(1);
    if (c.mode == 0) game.eng.store().set(c.count, 0);  // the first entry's bomb is spent
    const int before = game.key(c.count);

    game.press(c.watch);
    for (int f = 0; f < 60 * 10 && !game.ads_sdk->screen_ad(); ++f) game.eng.step();
    ASSERT_TRUE(game.ads_sdk->screen_ad()) << "the video came";
    game.ads_sdk->watch_to_end();
    game.eng.run_for(0.5);
    EXPECT_EQ(game.key(c.count), before + 1) << "the video paid one use";
    ASSERT_TRUE(game.obj(c.use).active());

    const int matches = game.key(c.mode == 0 ? k::MatchCap : k::SortingMatchCap);
    game.press(c.use);
    // The mission mode's bomb goes where the player taps: the first slot with caps. The open
    // world's picks its own slot.
    int target = 0;
    if (c.aimed) {
      while (target < 10 && Caps(game, target) == 0) ++target;
      game.tap("SlotLayout[" + std::to_string(target) + "]/3");
    } else {
      ASSERT_NE(matching::Manager::ins, nullptr);
      target = matching::Manager::ins->bombrandom;
    }
    ASSERT_GT(Caps(game, target), 0u) << "not before its blast";
    game.eng.run_for(1.6);
    EXPECT_EQ(Caps(game, target), 0u) << "the slot was cleared";
    EXPECT_EQ(game.key(c.count), before);
    EXPECT_EQ(game.key(c.mode == 0 ? k::MatchCap : k::SortingMatchCap), matches);
  }
}

}  // namespace
