// What the stored-values soak found, kept as fixed tests.
#include <gtest/gtest.h>

#include <climits>

#include "core/counter.h"
#include "core/keys.h"
#include "support/test_game.h"

namespace reliability {
namespace {

TEST(ClampedAddTest, HoldsAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int value, by, sum;
  } cases[] = {
      {1, 2, 3},
      {INT_MAX, 200, INT_MAX},
      {INT_MAX - 100, 200, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN, 5, INT_MIN + 5},
      {-5, 3, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(core::AddClamped(c.value, c.by), c.sum) << c.value;
}

// A sorting level that pays coins at its start, on a balance at the top: the payout used to wrap
// the balance to about minus two billion.
TEST(StoredValueFindings, LevelStartPayoutOnAFullBalanceKeepsIt) {
  TestGame game;
  game.store.set(core::keys::Coin, INT_MAX);
  game.store.set(core::keys::SortingLevelIndex, 1);  // pays 400 with its slot
  game.load("3_CapsGamePlaySorting");
  game.eng.run_for(1.0);
  EXPECT_EQ(game.key(core::keys::Coin), INT_MAX);
  game.tap("SlotLayout[4]/2");  // takes 500, gives 400
  EXPECT_EQ(game.key(core::keys::SlotSortingIndex[4]), 1);
  EXPECT_EQ(game.key(core::keys::Coin), INT_MAX - 100);
}

// A level index at the top: the level label used to add one to it past the limit.
TEST(StoredValueFindings, TopLevelIndexOpensTheSortingScene) {
  TestGame game;
  game.store.set(core::keys::SortingLevelIndex, INT_MAX);
  game.store.set(core::keys::Diamond, INT_MAX);
  game.load("3_CapsGamePlaySorting");
  game.eng.run_for(1.0);
  EXPECT_EQ(game.key(core::keys::Diamond), INT_MAX);
}

}  // namespace
}  // namespace reliability
