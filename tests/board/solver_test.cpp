#include "board/solver.h"

#include <gtest/gtest.h>

namespace {

using board::Move;
using board::Stacks;

int caps(const Stacks& s) {
  int n = 0;
  for (auto& x : s) n += static_cast<int>(x.size());
  return n;
}

// Plays a plan move by move, checking each is legal, and answers the final board.
Stacks replay(Stacks s, const std::vector<Move>& moves) {
  for (Move m : moves) {
    auto legal = board::legal_moves(s);
    EXPECT_NE(std::find(legal.begin(), legal.end(), m), legal.end())
        << "illegal " << m.from << "->" << m.to;
    s = board::apply_move(s, m).value_or(Stacks{});
  }
  return s;
}

TEST(Solver, EmptyAndDeadBoards) {
  EXPECT_EQ(board::solve({}).matches, 0);
  auto dead = board::solve({{0, 0}, {1, 1}, {}});
  EXPECT_EQ(dead.matches, 0);
  EXPECT_EQ(dead.caps_left, 4);
  EXPECT_TRUE(dead.moves.empty());
}

TEST(Solver, PlanReplaysLegallyAndNoFirstMoveBeatsIt) {
  Stacks s = {{0, 1, 1}, {0}, {1, 0}};
  auto plan = board::solve(s);
  Stacks end = replay(s, plan.moves);
  EXPECT_EQ(static_cast<int>(plan.moves.size()), plan.matches);
  EXPECT_EQ(caps(end), plan.caps_left);
  // Whatever is played, no plan does better.
  for (Move m : board::legal_moves(s))
    EXPECT_LE(board::solve(*board::apply_move(s, m)).matches + 1, plan.matches);
}

TEST(Solver, AFullTargetStillTakesALoneCap) {
  Stacks s = {{2}, {2, 2, 2, 2}};
  auto plan = board::solve(s);
  EXPECT_EQ(plan.matches, 1);
  EXPECT_EQ(plan.caps_left, 0);
}

TEST(Solver, RefusesTallTargets) {
  // The tall stack takes nothing, but it can still give its top cap away.
  Stacks s = {{2}, {2, 2, 2, 2, 2}};
  EXPECT_FALSE(board::apply_move(s, {0, 1}));
  EXPECT_EQ(board::legal_moves(s), (std::vector<Move>{{1, 0}}));
  auto plan = board::solve(s);
  EXPECT_EQ(plan.matches, 1);
  EXPECT_EQ(plan.caps_left, 4);
}

// A move the rules refuse, or one naming a slot the board does not have, gives no board.
TEST(Solver, RefusesIllegalMoves) {
  const Stacks s = {{2}, {2, 2, 2, 2, 2}, {}, {2, 1}};
  const Move refused[] = {{0, 0}, {2, 0}, {0, 1}, {-1, 0}, {0, 4}, {4, 0}, {0, -1}};
  for (Move m : refused) EXPECT_FALSE(board::apply_move(s, m)) << m.from << " -> " << m.to;
  EXPECT_EQ(board::apply_move(s, {0, 3}), (Stacks{{}, {2, 2, 2, 2, 2}, {}, {1}}));
}

TEST(Solver, ReportsATruncatedSearch) {
  Stacks s = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 1, 2, 3}, {3, 2, 1, 0}};
  auto plan = board::solve(s, board::same_index, {.max_states = 1});
  EXPECT_FALSE(plan.complete);
  EXPECT_TRUE(board::solve(s).complete);
  // Too many positions to number: no plan, and the answer says it is only a bound.
  const Stacks huge(33, std::vector<int>{0, 1, 2});
  auto none = board::solve(huge);
  EXPECT_FALSE(none.complete);
  EXPECT_TRUE(none.moves.empty());
  EXPECT_EQ(none.caps_left, 99);
}

}  // namespace
