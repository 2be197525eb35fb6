#include "board/stack_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RunCase {
  std::vector<int> stack;  // top first
  int expected;
};

// The lift rule: the top run of one colour, one cap from an over-full stack.
TEST(StackRules, LiftRunTable) {
  const RunCase cases[] = {
      {{}, 0},
      {{7}, 1},
      {{1, 1}, 2},
      {{1, 2}, 1},
      {{1, 1, 1}, 3},
      {{1, 1, 2}, 2},
      {{1, 2, 1}, 1},
      {{3, 3, 3, 3}, 4},
      {{3, 3, 3, 1}, 3},
      {{0, 0, 1, 0}, 2},  // A A B A lifts two
      {{0, 1, 1, 1}, 1},  // A B B B lifts one
      {{2, 2, 2, 2, 2}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(board::lift_run(c.stack), c.expected) << testing::PrintToString(c.stack);
}

struct RemovalCase {
  std::vector<int> target;
  int source_top;
  int expected;
};

// The removal rule: the target loses its top run; a lone cap only goes with its own colour.
TEST(StackRules, RemovalRunTable) {
  const RemovalCase cases[] = {
      {{}, 1, 0},
      {{1}, 1, 1},
      {{2}, 1, 0},
      {{1, 1}, 1, 2},
      {{1, 2}, 1, 1},
      {{1, 1, 1}, 1, 3},
      {{1, 1, 0}, 1, 2},
      {{1, 0, 0}, 1, 1},
      {{1, 1, 1, 1}, 1, 4},
      {{1, 1, 1, 0}, 1, 3},
      {{1, 1, 0, 1}, 1, 2},
      {{1, 0, 1, 1}, 1, 1},
      {{1, 1, 1, 1, 1}, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(board::removal_run(c.target, c.source_top), c.expected)
        << testing::PrintToString(c.target);
}

TEST(StackRules, DropNeedsAMatchingTopOnOneToFourCaps) {
  EXPECT_FALSE(board::accepts_drop(std::vector<int>{}, 1));
  EXPECT_TRUE(board::accepts_drop(std::vector<int>{1, 1, 1, 1}, 1));  // a full target is fine
  EXPECT_FALSE(board::accepts_drop(std::vector<int>{2, 1}, 1));
  EXPECT_FALSE(board::accepts_drop(std::vector<int>{1, 1, 1, 1, 1}, 1));
}

TEST(StackRules, ColourIdentityDecidesTheRun) {
  // Colours 0 and 5 share a picture here.
  board::SameColour same = [](int a, int b) { return a % 5 == b % 5; };
  EXPECT_EQ(board::lift_run(std::vector<int>{0, 5, 1}, same), 2);
  EXPECT_EQ(board::removal_run(std::vector<int>{5}, 0, same), 1);
}

}  // namespace
