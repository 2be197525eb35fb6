// Stored counters at their limits: every payout, purchase and count of the endless mode holds
// at 2147483647 instead of wrapping to about minus two billion, and uses stop at 0 (a match's
// payout is in tests/play/, for both modes).
#include <climits>

#include "matching_fixture.h"

namespace {

constexpr int kNearTop = 2147483600;

using CounterLimits = MatchingTest;

TEST_F(CounterLimits, ThePurchaseOfASlotTakesItsPriceAndTheLayoutCountHolds) {
  game.store.set(k::Coin, kNearTop);
  game.store.set(k::GridLayout, INT_MAX);
  game.tap("SlotLayout[4]");
  EXPECT_EQ(game.key(k::SlotIndex[4]), 1);
  EXPECT_EQ(game.key(k::Coin), kNearTop - m().UnlockPrice[0]);
  EXPECT_EQ(game.key(k::GridLayout), INT_MAX);
}

TEST_F(CounterLimits, ChargesHoldAtTheTopAndAUseStopsAtZero) {
  game.store.set(k::MatchDinoDestroy, INT_MAX);
  m().DinoDealGive();
  EXPECT_EQ(game.key(k::MatchDinoDestroy), INT_MAX);
  // A blast whose charge went meanwhile (a hand-edited store) leaves the count at 0.
  game.store.set(k::MatchBombDestroy, 1);
  m().BombApply();
  game.store.set(k::MatchBombDestroy, 0);
  game.eng.run_for(1.1);
  EXPECT_EQ(game.key(k::MatchBombDestroy), 0);
}

TEST_F(CounterLimits, ANewCapAtTheLastLevelIndexKeepsIt) {
  game.store.set(k::LevelIndex, INT_MAX);
  m().CollectNewCap();
  EXPECT_EQ(game.key(k::LevelIndex), INT_MAX);
}

}  // namespace
