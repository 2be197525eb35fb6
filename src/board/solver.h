#pragma once
// Solver for a board under the sorting rules: lift the top run of a slot, drop it on another slot
// whose top colour is the same, and both runs vanish as one match (an empty target, or one of
// more than 4 caps, refuses the drop). It answers the largest number of matches the board
// allows and one plan that reaches it, preferring among those the plan that leaves the fewest
// caps. Backs the level-table checks, the hint and the demo player.
#include <cstddef>
#include <optional>
#include <vector>

#include "board/stack_rules.h"

namespace board {

// Slot stacks, each read top first. A closed slot is an empty stack.
using Stacks = std::vector<std::vector<int>>;

struct Move {
  int from = -1;  // slot whose top run is lifted
  int to = -1;    // slot it is dropped on
  friend bool operator==(Move, Move) = default;
};

struct Plan {
  int matches = 0;          // the largest number of matches the board allows
  int caps_left = 0;        // caps still on the board after the plan
  std::vector<Move> moves;  // one plan reaching `matches`, in playing order
  bool complete = true;     // false when the search hit its state limit or the board is too large
                            // to search (the answer is a lower bound then)
};

struct SolverLimits {
  std::size_t max_states = 2'000'000;  // distinct positions kept before the search gives up
};

Plan solve(const Stacks& stacks, const SameColour& same = same_index, SolverLimits limits = {});

// The board after one move under the sorting rules; none for a move that is not legal.
std::optional<Stacks> apply_move(const Stacks& stacks, Move m, const SameColour& same = same_index);
// Every legal move of a board, sources and targets in slot order.
std::vector<Move> legal_moves(const Stacks& stacks, const SameColour& same = same_index);

// A line of play into a dead end: legal moves from `stacks`, fewer than `limit` of them, after
// which no move is left; sources only among the slots marked in `sources` (every slot when it
// is empty). Empty when no such line is found within `max_states` positions.
std::vector<Move> line_to_dead_end(const Stacks& stacks, int limit,
                                   const std::vector<bool>& sources = {},
                                   const SameColour& same = same_index,
                                   std::size_t max_states = 200'000);

}  // namespace board
