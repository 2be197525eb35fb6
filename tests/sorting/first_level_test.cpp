// A fresh install plays the first level to the end through taps alone.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

TEST_F(SortingTest, FreshInstallStartsLevelZeroWithTwoSlots) {
  game.load(kScene);
  EXPECT_EQ(game.key(keys::SlotSortingIndex[1]), 1);
  EXPECT_EQ(game.key(keys::SlotSortingIndex[2]), 1);
  for (int s : {0, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(game.key(keys::SlotSortingIndex[s]), 0);
  EXPECT_EQ(slot(1), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(slot(2), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(text("LevelUpText"), "Level: 1");
  EXPECT_EQ(text("LevelText"), "L: 1");
  EXPECT_TRUE(event_sent("MissionStart_0"));
  // Only slot 2 takes the first tap.
  EXPECT_FALSE(tappable(1));
  EXPECT_TRUE(tappable(2));
}

TEST_F(SortingTest, LevelZeroPlaysThroughTapsAndContinueStartsLevelOne) {
  game.load(kScene);
  tap_slot(1);  // ignored: the tutorial starts on slot 2
  EXPECT_EQ(manager().selectedgrid(), -1);
  tap_slot(2);
  EXPECT_TRUE(tappable(1));
  EXPECT_TRUE(shown("TutorialArrow[0]/1"));
  tap_slot(1);
  game.eng.run_for(kMoveTime);
  EXPECT_EQ(game.key(keys::SortingMatchCap), 1);
  EXPECT_EQ(game.key(keys::Coin), 200);

  move(2, 1);
  EXPECT_EQ(game.key(keys::SortingMatchCap), 2);
  EXPECT_TRUE(shown("LevelCompleteParticle"));
  EXPECT_FALSE(shown("TutorialImage[0]"));
  EXPECT_FALSE(shown("TutorialArrow[0]"));
  // The panel opens 2 s after the second match.
  game.eng.run_for(1.9);
  EXPECT_FALSE(shown("CompletePanel"));
  game.eng.run_for(0.2);
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_EQ(game.key(keys::Diamond), 1);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 1);
  EXPECT_TRUE(event_sent("MissionComplete_0"));

  game.eng.run_for(4.0);  // the band count
  ASSERT_TRUE(shown("ContinueBtn"));
  EXPECT_FALSE(shown("InsterstitialadsBreak"));  // no ad break after an even level
  EXPECT_EQ(game.key(keys::FillerPercentage), 20);
  int coins = game.key(keys::Coin);
  game.press("ContinueBtn");
  game.eng.step();
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 1);
  EXPECT_EQ(game.key(keys::SortingMatchCap), 0);
  EXPECT_EQ(game.key(keys::Coin), coins);  // the next level's coins come with its slot
  EXPECT_EQ(manager().LevelIndex, 1);
}

}  // namespace
}  // namespace sorting_test
