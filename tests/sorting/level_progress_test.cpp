// Completion, the band's progress and characters, the ad break, continue, skip and leaving.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

// GoogleTest builds a new fixture, and so a new TestGame, for each test. Within one test the
// stored keys outlive the scene loads, so levels completed in a row add to the same diamonds and
// lock.
class Progress : public SortingTest {
 protected:
  // Completes level `level` as the move sequence would, and lets the count finish.
  void complete(int level) {
    start_level(level);
    manager().call("CompletePanelOn");
    game.eng.run_for(1.0 + 8.0);
  }
};

struct BandCase {
  int level;
  std::string_view count_key, collected_key;
  bool resets_percentage;
};

TEST_F(Progress, EveryFifthLevelAwardsItsBandsCharacter) {
  // Each level here ends a band of five, so level / 5 is the band's index in the panel lists: 4 /
  // 5 is 0 and 29 / 5 is 5. The first two bands put the percentage back to 0; the later ones leave
  // it at 100.
  const BandCase cases[] = {
      {4, keys::Dinosour, keys::DinosourUnlock, true},
      {9, keys::Panda, keys::PandaUnlock, true},
      {14, keys::Penguin, keys::PenguinUnlock, false},
      {19, keys::Tiger, keys::TigerUnlock, false},
      {24, keys::Elephant, keys::ElephantUnlock, false},
      {29, keys::Loin, keys::LoinUnlock, false},
  };
  for (const auto& c : cases) {
    // Starting from 2 tells an increment from a plain write: the count must read 3, where a stored
    // 1 would fail.
    game.store.set(c.count_key, 2);
    complete(c.level);
    EXPECT_EQ(game.key(c.count_key), 3) << c.level;
    EXPECT_EQ(game.key(c.collected_key), 1) << c.level;
    EXPECT_EQ(game.key(keys::FillerImage), 0) << c.level;
    EXPECT_EQ(game.key(keys::FillerPercentage), c.resets_percentage ? 0 : 100) << c.level;
    EXPECT_TRUE(shown("CharacterPanel")) << c.level;
    EXPECT_TRUE(shown("AnimalCollect[" + std::to_string(c.level / 5) + "]/0")) << c.level;
    // The panel's own character list marks the character it has just awarded.
    EXPECT_TRUE(shown("AnimalCollectGame[" + std::to_string(c.level / 5) + "]/0")) << c.level;
    EXPECT_TRUE(shown("ContinueBtn")) << c.level;
  }
}

TEST_F(Progress, OtherLevelsMoveTheBandOnWithoutACharacter) {
  // Level 7 is the third level of the band 5 to 9, so three fifths are done: 60 per cent in the
  // key and the text, and 0.6 on bar 7 / 5 = 1.
  complete(7);
  EXPECT_EQ(game.key(keys::FillerImage), 2);
  EXPECT_EQ(game.key(keys::FillerPercentage), 60);
  EXPECT_EQ(game.key(keys::PandaUnlock), 0);
  EXPECT_FALSE(shown("CharacterPanel"));
  EXPECT_EQ(text("AnimalFillText"), "60%");
  auto* bar = game.obj("AnimalsUI[1]/0").get<engine::ProgressBar>();
  EXPECT_NEAR(bar->fill(), 0.6f, 0.01f);
  EXPECT_EQ(game.key(keys::Diamond), 1);
}

TEST_F(Progress, TheAdBreakFollowsOddLevelsOnly) {
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    start_level(level);
    game.log.write("-- level " + std::to_string(level));
    manager().call("CompletePanelOn");
    bool opened = false;
    // Polling stops at the first frame that shows the break, so one that closes by itself later
    // still counts. An even level has to run through all 540 frames before the absence is
    // accepted.
    for (int f = 0; f < 60 * 9 && !opened; ++f) {
      game.eng.step();
      opened = shown("InsterstitialadsBreak");
    }
    EXPECT_EQ(opened, level % 2 == 1) << "level " << level;
  }
}

TEST_F(Progress, ContinueAfterTheLastLevelOpensTheMatchingMode) {
  complete(29);
  // The last level is odd: its ad break is up over the panel, and Continue waits for it.
  ASSERT_TRUE(shown("InsterstitialadsBreak"));
  game.press("ContinueBtn");
  game.eng.step();
  EXPECT_EQ(game.eng.scenes().active()->name(), "3_CapsGamePlaySorting");
  // The wait is bounded at 1800 frames, so a break that stays open fails the assertion below
  // instead of hanging the test.
  for (int f = 0; f < 60 * 30 && shown("InsterstitialadsBreak"); ++f) game.eng.step();
  ASSERT_FALSE(shown("InsterstitialadsBreak"));
  game.press("ContinueBtn");
  game.eng.step();
  EXPECT_EQ(game.key(keys::Mode), 0);
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 29);
  EXPECT_EQ(game.eng.scenes().active()->name(), "2_CapsGamePlayOpen");
}

TEST_F(Progress, TheLockStopsAtTheLastLevel) {
  game.store.set(keys::SortingLevelLock, 29);
  complete(12);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 29);
}

TEST_F(Progress, AReplayedLevelOpensNoLevelThePlayerHasNotReached) {
  game.store.set(keys::SortingLevelLock, 10);
  complete(3);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 10);
  EXPECT_EQ(game.key(keys::Diamond), 1);  // the replay still pays its diamond

  start_level(3);
  manager().call("SkipLevel");
  game.eng.step();
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 4);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 10);

  // Finishing the level the lock stands at opens the next one, as a first play does.
  complete(10);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 11);
}

TEST_F(Progress, SkipOpensTheNextLevelAndTheLockFollowsUpToTheLast) {
  start_level(3);
  game.store.set(keys::SortingLevelLock, 3);
  manager().call("SkipLevel");
  // The step lets the scene switch finish; manager() is then asked again and answers for the level
  // just opened, not the one skipped.
  game.eng.step();
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 4);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 4);
  EXPECT_EQ(manager().LevelIndex, 4);
  EXPECT_TRUE(event_sent("SkipLevel_4"));
  EXPECT_EQ(game.key(keys::Diamond), 0);

  // With every level open (a replay) the watched skip still moves on, and the lock stays.
  game.store.set(keys::SortingLevelLock, 29);
  manager().call("SkipLevel");
  game.eng.step();
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 5);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 29);
  EXPECT_EQ(manager().LevelIndex, 5);
}

TEST_F(Progress, SkippingTheLastLevelOpensTheEndlessModeAsItsContinueDoes) {
  start_level(29);
  // One below the last index, so the skip can still raise the lock to 29 although no level
  // follows. The event carries the index after the skip, here still 29; from level 3 it was 4.
  game.store.set(keys::SortingLevelLock, 28);
  manager().call("SkipLevel");
  game.eng.step();
  EXPECT_EQ(game.key(keys::SortingLevelLock), 29);
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 29);
  EXPECT_EQ(game.key(keys::Mode), 0);
  EXPECT_EQ(game.eng.scenes().active()->name(), "2_CapsGamePlayOpen");
  EXPECT_TRUE(event_sent("SkipLevel_29"));
}

TEST_F(Progress, LeavingAsksFirstThenLoadsTheMenu) {
  start_level(2);
  game.press("BackBtn");
  EXPECT_TRUE(shown("WarningPanel"));
  EXPECT_FALSE(shown("GridObject"));
  game.press("NoBackHome");
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_FALSE(shown("WarningPanel"));
  game.press("BackBtn");
  game.press("BackHome");
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_TRUE(event_sent("MissionBack_"));
  game.eng.run_for(3.1);
  EXPECT_EQ(game.eng.scenes().active()->name(), "0_MainMenu");
}

TEST_F(Progress, TheRewardedCapCompletesAnyLevelEvenOutsideTheTable) {
  // Five colours instead of the 2 that level 2 normally starts with, so the gift's new colour
  // shows as 6.
  start_level(2, 5);
  manager().call("CapGift6");
  EXPECT_TRUE(shown("Level7GiftParticle"));
  game.eng.run_for(2.1);
  EXPECT_EQ(game.key(keys::SortingMaterialPref), 6);
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_EQ(game.key(keys::Diamond), 1);

  // A stored index past the last level builds no board; the rewarded cap still completes it
  // without reading the per-level arrays out of range.
  start_level(35);
  // Read after the load, so the comparison covers only the gift. The diamond total becomes 2
  // because the one from the first completion is still stored.
  int percentage = game.key(keys::FillerPercentage);
  manager().call("CapGift6");
  game.eng.run_for(4.0);
  EXPECT_EQ(game.key(keys::Diamond), 2);
  EXPECT_EQ(game.key(keys::FillerPercentage), percentage);
  EXPECT_TRUE(shown("ContinueBtn"));
}

TEST_F(Progress, AMatchAfterTheGoalPaysButCompletesOnlyOnce) {
  start_level(2);
  // The third match reaches the goal and starts the wait for the panel. Rearranging leaves one
  // pair to match within that wait, as a move takes only 0.3 seconds.
  ASSERT_EQ(play(3), 3);
  arrange({{1}, {1}});
  int coins = game.key(keys::Coin);
  move(0, 1);
  EXPECT_EQ(game.key(keys::SortingMatchCap), 4);
  EXPECT_EQ(game.key(keys::Coin), coins + 200);
  game.eng.run_for(2.1);
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_EQ(game.key(keys::Diamond), 1);
  EXPECT_FALSE(manager().is_invoking("CompletePanelOn"));
}

TEST_F(Progress, TheBandsLastPenguinLevelGivesOneMoreColour) {
  // The first pass earns the colour, 5 to 6; the second already holds 6 and must stay there. The
  // key is read right after the fifth match, before the completion panel is waited for.
  for (auto [before, after] : {std::pair{5, 6}, std::pair{6, 6}}) {
    start_level(14, before);
    ASSERT_EQ(play(5), 5);
    EXPECT_EQ(game.key(keys::SortingMaterialPref), after);
  }
}

}  // namespace
}  // namespace sorting_test
