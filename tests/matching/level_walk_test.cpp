// With the shipped data, every level's gift point and the full bar are reached by matches.
#include "matching_fixture.h"

using LevelWalk = MatchingTest;

TEST_F(LevelWalk, EveryGiftPointAndTheFullBarAreReachedByMatches) {
  ASSERT_EQ(m().GiftPoints.size(), 24u);
  for (int level = 0; level < 24; ++level) {
    game.store.set(k::LevelIndex, level);
    game.store.set(k::MaterialPref, 3);
    m().StartBarRound();
    bool gift = false, full = false;
    for (int match = 0; match < 200 && !full; ++match) {
      // Keep the prompts and the ad break out of the way of the walk.
      game.store.set(k::Coin, 1);
      game.store.set(k::AdBreak, 0);
      make_match();
      if (shown("GiftPanel")) {
        EXPECT_FALSE(gift) << "level " << level << ": one gift per bar";
        gift = true;
        game.press("NoThanksBtn");
      }
      if (shown("UnlockCapPanel")) {
        full = true;
        EXPECT_EQ(m().NewCoinBar->fill(), 1.0f);
        // Close the panel by hand instead of collecting, which would reload the screen.
        game.obj("UnlockCapPanel").set_active(false);
        game.obj("GridObject").set_active(true);
      }
    }
    EXPECT_TRUE(gift) << "level " << level << " never reaches its gift point "
                      << m().GiftPoints[level];
    EXPECT_TRUE(full) << "level " << level << " never fills the bar";
  }
}
