// Each power-up in its level: the use button builds the board and arms it, a marker tap picks
// the slot, the slot is cleared without a match, and the level's two matches follow.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

struct PowerUpCase {
  int level;
  int h;
  std::string_view count_key;
  float delay;
};
const PowerUpCase kCases[] = {
    {5, 1, keys::Dinosour, 1.5f},
    {8, 0, keys::BombMission, 1.0f},
    {10, 2, keys::Panda, 1.5f},
    {15, 3, keys::Penguin, 1.5f},
};

class PowerUps : public SortingTest, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUps, ClearsTheChosenSlotThenTheLevelPlaysOut) {
  const auto& c = GetParam();
  start_level(c.level);
  const std::string button = "AnimalBtn[" + std::to_string(c.h) + "]";
  EXPECT_TRUE(shown("AnimalBtnHub"));
  EXPECT_FALSE(shown("AnimalWatchBtnHub"));
  EXPECT_EQ(game.key(c.count_key), 1);
  EXPECT_TRUE(slot(3).empty());  // nothing until the button

  game.press(button);
  EXPECT_EQ(slot(3).size(), 4u);
  for (int s = 0; s <= 4; ++s) EXPECT_FALSE(tappable(s)) << s;
  EXPECT_TRUE(shown("SlotLayout[3]/3"));
  EXPECT_TRUE(shown("TutorialImage[9]"));
  EXPECT_TRUE(sorting::SortingManager::ArmedFlag(c.h));

  game.press(button);  // pressed again while armed: the board is not built twice
  EXPECT_EQ(slot(3).size(), 4u);

  game.tap("SlotLayout[3]/3");
  EXPECT_FALSE(sorting::SortingManager::ArmedFlag(c.h));
  EXPECT_FALSE(board::usable(&game.obj(button)));
  game.eng.run_for(c.delay - 0.1f);
  EXPECT_EQ(slot(3).size(), 4u);
  game.eng.run_for(0.2);
  EXPECT_TRUE(slot(3).empty());
  EXPECT_EQ(game.key(c.count_key), 0);
  EXPECT_EQ(text("AnimalNoText[" + std::to_string(c.h) + "]"), "0");
  EXPECT_EQ(game.key(keys::SortingMatchCap), 0);  // no match counted
  EXPECT_EQ(game.key(keys::Coin), 0);
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(tappable(s)) << s;
  // The markers go: their tint would colour every cap for the rest of the level.
  for (int s = 0; s <= 5; ++s) EXPECT_FALSE(shown("SlotLayout[" + std::to_string(s) + "]/3")) << s;

  EXPECT_EQ(play(2), 2);
  game.eng.run_for(2.1);
  EXPECT_TRUE(shown("CompletePanel"));
  EXPECT_FALSE(shown("BombModel[" + std::to_string(c.h) + "]"));
}

// A slot bought while the power-up waits for its slot joins the others: its caps are a target
// with a marker, not a run to lift under the armed power-up, and after the blast it plays.
TEST_P(PowerUps, ASlotBoughtWhileItIsArmedIsATargetNotARunToLift) {
  const auto& c = GetParam();
  game.store.set(keys::Coin, 100000);
  start_level(c.level);
  game.press("AnimalBtn[" + std::to_string(c.h) + "]");
  ASSERT_TRUE(sorting::SortingManager::ArmedFlag(c.h));
  game.tap("SlotLayout[6]/2");
  ASSERT_EQ(game.key(keys::SlotSortingIndex[6]), 1);
  ASSERT_EQ(slot(6).size(), 4u);
  EXPECT_FALSE(tappable(6)) << "the bought caps can be lifted while the power-up is armed";
  EXPECT_TRUE(shown("SlotLayout[6]/3")) << "the bought caps are no target";
  EXPECT_TRUE(sorting::SortingManager::ArmedFlag(c.h));

  game.tap("SlotLayout[6]/3");
  game.eng.run_for(c.delay + 0.1f);
  EXPECT_TRUE(slot(6).empty());
  EXPECT_EQ(game.key(c.count_key), 0);
  for (int s : {1, 2, 3, 4, 6}) EXPECT_TRUE(tappable(s)) << s;
  EXPECT_FALSE(shown("SlotLayout[6]/3"));
  sorting::SortingManager::ResetStaticFlags();
}

INSTANTIATE_TEST_SUITE_P(EachLevel, PowerUps, ::testing::ValuesIn(kCases));

TEST_F(SortingTest, BombBlastStandsAtTheSlotsEffectAnchor) {
  start_level(8);
  game.press("AnimalBtn[0]");
  game.tap("SlotLayout[2]/3");
  game.eng.run_for(1.05);
  EXPECT_TRUE(slot(2).empty());
  EXPECT_TRUE(shown("BombParticle"));
  EXPECT_EQ(game.obj("BombParticle").position(), game.obj("SlotUpPos[2]").position());
}

TEST_F(SortingTest, AMarkerTapWithNothingArmedChangesNothing) {
  start_level(5);
  game.press("AnimalBtn[1]");
  sorting::SortingManager::booldinoclick = false;
  game.tap("SlotLayout[3]/3");
  game.eng.run_for(2.0);
  EXPECT_EQ(slot(3).size(), 4u);
  EXPECT_EQ(game.key(keys::Dinosour), 1);
}

TEST_F(SortingTest, TheBombWorksOnlyInItsLevel) {
  start_level(5);
  game.store.set(keys::BombMission, 1);
  manager().call("Level9Bomb");
  EXPECT_FALSE(sorting::SortingManager::boolbombclick);
  EXPECT_TRUE(slot(3).empty());
}

TEST_F(SortingTest, WatchedFigureStaysUnlockedOnTheNextScreen) {
  start_level(2);
  EXPECT_TRUE(shown("AnimalWatchBtnHub"));
  manager().call("PandaWatchGive");
  EXPECT_EQ(game.key(keys::PandaSortUnlock), 1);
  EXPECT_TRUE(event_sent("MissionPandaReward_"));
  game.load(kScene);
  EXPECT_TRUE(shown("AnimalWatchModel[2]"));
  EXPECT_FALSE(game.obj("AnimalWatchBtn[2]/1").active_self());
  EXPECT_TRUE(board::usable(&game.obj("AnimalWatchBtn[2]")));
  EXPECT_FALSE(shown("AnimalWatchModel[1]"));
  game.store.set(keys::Panda, 0);  // the use the video paid has been spent
  game.press("AnimalWatchBtn[2]");
  auto* anim = game.obj("AnimalWatchModel[2]").get<engine::Animator>();
  EXPECT_EQ(anim->current(), "Panda2");
}

}  // namespace
}  // namespace sorting_test
