// Bomb, dino, panda and penguin: targets, blasts, refills, the offer panel and the payouts.
#include <set>

#include "core/field_names.h"
#include "engine/widgets.h"
#include "matching_fixture.h"

namespace {
// One row for each power-up, so that a single test body can drive the four by method name through
// m().call(). h is the power-up's place in the button, picture and text lists, and the reward code
// is worked out from it too.
struct PowerUpRow {
  int h;
  const char* use;
  std::string_view charge, lock;
  const char* watch_give;
  const char* deal_give;
  const char* unlock_event;
  const char* charge_event;
};
const PowerUpRow kRows[] = {
    {0, "BombApply", k::MatchBombDestroy, k::MatchBomblock, "BombWatchGive", "BombDealGive",
     "OpenBombReward_", "OpenBombD_"},
    {1, "DinoApply", k::MatchDinoDestroy, k::MatchDinolock, "DinoWatchGive", "DinoDealGive",
     "OpenDinoReward_", "OpenDinoD_"},
    {2, "PandaApply", k::MatchPandaDestroy, k::MatchPandalock, "PandaWatchGive", "PandaDealGive",
     "OpenPandaReward_", "OpenPandaD_"},
    {3, "PenguinApply", k::MatchPenguinDestroy, k::MatchPenguinlock, "PenguinWatchGive",
     "PenguinDealGive", "OpenPenguinReward_", "OpenPenguinD_"},
};
}  // namespace

using PowerUps = MatchingTest;

TEST_F(PowerUps, TargetsAreDrawnFromZeroToOneBelowTheLayout) {
  std::set<int> targets;
  for (int i = 0; i < 30; ++i) {
    // The blast spends the charge, as the zero checked below shows, so each round must put one
    // back or BombApply would open the offer panel instead.
    game.store.set(k::MatchBombDestroy, 1);
    m().BombApply();
    int r = m().bombrandom;
    // The stored layout is 3 here, so draws run over 0, 1 and 2. Slot 3 is open and holds a stack
    // as well, but is never a target.
    ASSERT_TRUE(r >= 0 && r < 3) << r;
    targets.insert(r);
    EXPECT_TRUE(shown("DestroyAnimal[0]"));
    EXPECT_FALSE(m().AnimalDestoryBtnList[0]->interactable);
    // Just past the one-second wait between use and blast. The second run of the same length
    // reaches the refill, so a round takes 2.04 seconds.
    game.eng.run_for(1.02);
    EXPECT_TRUE(stack(r).empty()) << "the blast clears slot " << r;
    EXPECT_TRUE(shown("BombParticle"));
    EXPECT_TRUE(m().AnimalDestoryBtnList[0]->interactable);
    EXPECT_EQ(game.key(k::MatchBombDestroy), 0);
    EXPECT_EQ(m().AnimalText[0]->text, "0");
    game.eng.run_for(1.02);
    EXPECT_EQ(stack(r).size(), 4u) << "refilled a second later";
  }
  // Thirty even draws miss one of the three slots about once in 60,000 runs (3 times two thirds to
  // the power 30), so chance hardly ever fails this.
  EXPECT_EQ(targets, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(game.key(k::Coin), 0) << "a blast pays nothing";
}

TEST_F(PowerUps, NoChargeOpensTheOfferPanelWithOnlyThatPowerUp) {
  for (const auto& row : kRows) {
    game.store.set(row.charge, 0);
    m().call(row.use);
    EXPECT_TRUE(shown("WatchVideoBombPanel"));
    EXPECT_FALSE(shown("GridObject"));
    EXPECT_FALSE(shown("EnvAnimalParent"));
    for (int i = 0; i < 4; ++i) {
      // Exactly one offer may show: the loop wants i == h visible and the other three hidden.
      EXPECT_EQ(shown(core::indexed("RewardAnimalBtn", i)), i == row.h) << row.use;
      EXPECT_EQ(shown(core::indexed("AnimalPic", i)), i == row.h);
    }
    game.press("RewardAnimalBtn[" + std::to_string(row.h) + "]");
    // The bomb's code stands apart from the rest: 1 for the bomb, then 14, 15 and 16 for dino,
    // panda and penguin.
    EXPECT_EQ(game.key(k::Reward), row.h == 0 ? 1 : 13 + row.h);
    game.eng.run_for(9);  // no video comes: the loading panel gives up, the offer stays
    EXPECT_FALSE(shown("RewardedLoadingPanel"));
    EXPECT_TRUE(shown("WatchVideoBombPanel"));
    // Closing brings the board back, which the next row needs, since it checks that the offer
    // hides GridObject again.
    game.press("PowerUpCloseBtn");
    EXPECT_TRUE(shown("GridObject"));
    EXPECT_FALSE(shown("WatchVideoBombPanel"));
  }
}

TEST_F(PowerUps, UnlockPayoutsSetOneAndChargePayoutsAddOne) {
  for (const auto& row : kRows) {
    // Starting from 3 tells setting from adding: an unlock that added would leave 4, not 1. The
    // deal payout then takes that 1 to 2.
    game.store.set(row.charge, 3);
    m().call(row.watch_give);
    EXPECT_EQ(game.key(row.charge), 1) << row.watch_give;
    EXPECT_EQ(game.key(row.lock), 1);
    EXPECT_TRUE(shown(core::indexed("AnimalDestoryBtnList", row.h)));
    EXPECT_FALSE(shown(core::indexed("AnimalWatchBtnList", row.h)));
    EXPECT_TRUE(shown(core::indexed("EnvAnimalList", row.h)));
    EXPECT_EQ(m().AnimalText[row.h]->text, "1");
    EXPECT_TRUE(game.log.contains(row.unlock_event));
    m().call(row.deal_give);
    EXPECT_EQ(game.key(row.charge), 2) << row.deal_give;
    EXPECT_EQ(m().AnimalText[row.h]->text, "2");
    EXPECT_TRUE(game.log.contains(row.charge_event));
  }
}

struct UnlockedPowerUps : MatchingTest {
  void before_load() override {
    // Stored before the scene loads, because the test looks at what entry itself shows. Panda
    // stays locked for contrast.
    game.store.set(k::MatchDinolock, 1);
    game.store.set(k::MatchDinoDestroy, 1);
  }
};

TEST_F(UnlockedPowerUps, AnUnlockedPowerUpShowsItsUseButtonAndFigureOnEntry) {
  EXPECT_TRUE(shown("AnimalDestoryBtnList[1]"));
  EXPECT_FALSE(shown("AnimalWatchBtnList[1]"));
  EXPECT_TRUE(shown("EnvAnimalList[1]"));
  EXPECT_FALSE(shown("AnimalDestoryBtnList[2]"));
  EXPECT_TRUE(shown("AnimalWatchBtnList[2]"));
  game.press("AnimalDestoryBtnList[1]");
  EXPECT_TRUE(shown("DestroyAnimal[1]"));
}

TEST_F(PowerUps, TwoPowerUpsWithinOneSecondClearTheirOwnSlots) {
  // Only the dino needs a charge here; the bomb starts with one.
  game.store.set(k::MatchDinoDestroy, 1);
  m().BombApply();
  game.eng.run_for(0.5);
  m().DinoApply();
  const int bomb = m().bombrandom, dino = m().dinorandom;
  // The clock stands at 1.05 seconds: the bomb's blast, due at 1.0, is over, and the dino's, due
  // at 1.5, is still to come.
  game.eng.run_for(0.55);
  EXPECT_TRUE(stack(bomb).empty());
  game.eng.run_for(0.5);
  // If both draws land on one slot, the check passes whatever that stack holds.
  EXPECT_TRUE(stack(dino).empty() || dino == bomb);
  game.eng.run_for(1.6);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(stack(s).size(), 4u);
}

TEST_F(PowerUps, ABlastOnTheSelectedSlotDropsTheSelection) {
  tap_slot(0);
  ASSERT_EQ(m().selectedgrid(), 0);
  m().BombApply();
  // Replaces the drawn target after the use, which works because the blast reads bombrandom when
  // it fires, a second later.
  m().bombrandom = 0;
  tap_slot(1);  // taps wait while a blast is pending
  EXPECT_EQ(m().selectedgrid(), 0);
  game.eng.run_for(1.02);
  EXPECT_TRUE(stack(0).empty());
  EXPECT_EQ(m().selectedgrid(), -1);
  EXPECT_EQ(m().LiftedCount(), 0);
}

TEST_F(PowerUps, APowerUpWaitsForAMoveInFlight) {
  set_stack(0, {0});
  set_stack(1, {0});
  tap_slot(0);
  tap_slot(1);
  // The move between the two slots is still running, so the use must be turned down before it
  // spends the charge or starts the blast timer.
  m().BombApply();
  EXPECT_EQ(game.key(k::MatchBombDestroy), 1);
  EXPECT_FALSE(m().is_invoking("bombparticle"));
}
