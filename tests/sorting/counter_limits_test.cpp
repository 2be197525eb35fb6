// Stored counters at their limits in the mission mode: a purchase and the level's awards hold at
// 2147483647 instead of wrapping (a match's payout is in tests/play/, for both modes).
#include <climits>

#include "sorting_fixture.h"

namespace sorting_test {
namespace {

constexpr int kNearTop = 2147483600;

using CounterLimits = SortingTest;

TEST_F(CounterLimits, ThePurchaseOfASlotTakesItsPriceExactly) {
  start_level(2);
  game.store.set(keys::Coin, kNearTop);
  std::string lock = "SlotLayout[6]/2";
  board::set_tappable(&game.obj(lock), true);
  game.tap(lock);
  EXPECT_EQ(game.key(keys::SlotSortingIndex[6]), 1);
  EXPECT_EQ(game.key(keys::Coin), kNearTop - manager().UnlockPrice.at(2));
}

TEST_F(CounterLimits, TheLevelsAwardsHoldAtTheTop) {
  game.store.set(keys::Diamond, INT_MAX);
  game.store.set(keys::Dinosour, INT_MAX);
  start_level(4);
  manager().call("CompletePanelOn");
  game.eng.run_for(9.0);
  EXPECT_EQ(game.key(keys::Diamond), INT_MAX);
  EXPECT_EQ(game.key(keys::Dinosour), INT_MAX) << "the band's character count";
  EXPECT_EQ(game.key(keys::DinosourUnlock), 1);
}

}  // namespace
}  // namespace sorting_test
