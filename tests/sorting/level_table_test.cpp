/*
 * Checks the level table against the solver, without a scene or an engine. Each row's board
 * becomes six stacks, and the best plan found for them is compared with the row's goal; the other
 * tests hold the rows' slots, colours and gate to fixed rules. A changed board therefore has to
 * keep its match count, not just be well formed.
 */
#include "sorting/level_table.h"

#include <gtest/gtest.h>

#include <set>

#include "board/solver.h"

namespace {

board::Stacks stacks_of(const sorting::LevelRow& row) {
  // Slots the row leaves out stay empty, and at() throws for a slot past 5.
  board::Stacks s(6);
  for (const auto& f : row.board) s.at(f.slot).assign(f.colours.begin(), f.colours.end());
  return s;
}

// Power-up levels play 2 matches after the power-up has cleared a slot.
const std::set<int> kPowerUpLevels = {5, 8, 10, 15};

TEST(LevelTable, GoalIsTheMostMatchesTheBoardAllows) {
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    const auto& row = sorting::level_row(level);
    auto plan = board::solve(stacks_of(row));
    ASSERT_TRUE(plan.complete);
    if (kPowerUpLevels.contains(level)) {
      EXPECT_EQ(row.goal, 2) << "level " << level;
      EXPECT_EQ(plan.matches, 4) << "level " << level;
      continue;
    }
    EXPECT_EQ(plan.matches, row.goal) << "level " << level;
    if (level != 17) {
      EXPECT_EQ(plan.caps_left, 0) << "level " << level << " cannot be emptied";
    }
  }
  // Level 17 is the one board that always leaves caps behind.
  EXPECT_GT(board::solve(stacks_of(sorting::level_row(17))).caps_left, 0);
}

TEST(LevelTable, BoardsUseSlotsZeroToFiveInOrderAndColoursTheListHolds) {
  // The highest colour each level may use when the levels are played in order.
  auto colour_bound = [](int level) {
    // The bounds are inclusive and colours count from 0, so level 0 may use 0 and 1.
    if (level == 0) return 1;
    if (level <= 3) return 2;
    if (level <= 5) return 3;
    if (level <= 10) return 4;
    if (level <= 16) return 5;
    if (level == 17) return 6;
    if (level <= 22) return 7;
    return 8;
  };
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    int last = -1;
    for (const auto& f : sorting::level_row(level).board) {
      // Starting from -1, the strict comparison also rejects a slot listed twice.
      EXPECT_GT(f.slot, last) << "level " << level;
      EXPECT_LE(f.slot, 5);
      last = f.slot;
      for (int c : f.colours) EXPECT_LE(c, colour_bound(level)) << "level " << level;
    }
  }
}

TEST(LevelTable, SixthSlotFollowsSlotFourOnlyInLevelsSixteenToEighteen) {
  // Both ends count: levels 15 and 19 expect 5, while 16, 17 and 18 expect 4.
  for (int level = 0; level < sorting::kLevelCount; ++level)
    EXPECT_EQ(sorting::level_row(level).slot5_gate, level >= 16 && level <= 18 ? 4 : 5)
        << "level " << level;
}

}  // namespace
