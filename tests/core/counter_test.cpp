// The one way a stored counter changes: held at the 32-bit limits, and at 0 for counts.
#include "core/counter.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/fakes.h"

namespace {

TEST(Counter, ChangesHoldAtTheLimitsAndCountsStopAtZero) {
  using core::Floor;
  struct Case {
    int value, by;
    Floor floor;
    int result;
  } cases[] = {
      {1, 2, Floor::Int32, 3},
      {2147483600, 200, Floor::Int32, INT_MAX},
      {INT_MAX, 1, Floor::Int32, INT_MAX},
      {INT_MIN, -1, Floor::Int32, INT_MIN},
      {-5, 3, Floor::Int32, -2},
      {3, -5, Floor::Int32, -2},
      {2147483600, 200, Floor::Zero, INT_MAX},
      {500, -500, Floor::Zero, 0},
      {499, -500, Floor::Zero, 0},  // a purchase never leaves a debt
      {0, -1, Floor::Zero, 0},      // a use without a charge left
      {-7, -1, Floor::Zero, -7},    // a count written below 0 by hand is not lowered further
      {-7, 5, Floor::Zero, -2},     // nor held back when it grows
      {INT_MIN, -1, Floor::Zero, INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::Changed(c.value, c.by, c.floor), c.result) << c.value << " + " << c.by;
}

TEST(Counter, ChangeCounterWritesAndAnswersTheStoredValue) {
  engine::MemoryStore store;
  store.set("Coin", 2147483600);
  EXPECT_EQ(core::ChangeCounter(store, "Coin", 200), INT_MAX);
  EXPECT_EQ(store.get("Coin"), INT_MAX);
  EXPECT_EQ(core::ChangeCounter(store, "DealStock", -1, core::Floor::Zero), 0);
  EXPECT_EQ(store.get("DealStock"), 0);
}

}  // namespace
