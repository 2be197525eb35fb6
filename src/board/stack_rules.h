#pragma once
// The two run rules of the sorting board, on a stack read top first (index 0 is the top cap).
// Stacks hold 1 to 4 caps in play; the rules are written for exactly those sizes, and a taller
// stack is handled the cautious way: it lifts a single cap and is never a drop target.
#include <functional>
#include <span>

namespace board {

// The largest stack the lift and removal rules know.
inline constexpr int kMaxStack = 4;

// Two colours match when they carry the same colour identity.
using SameColour = std::function<bool(int, int)>;
inline bool same_index(int a, int b) {
  return a == b;
}

// How many caps a tap lifts: the top run of one colour, 1 for a stack of more than 4 caps, 0 for
// an empty stack.
int lift_run(std::span<const int> stack, const SameColour& same = same_index);

// How many caps of the target vanish when a run whose top colour is `source_top` is dropped on
// it: the target's top run, or 0 when no removal applies (empty target, more than 4 caps, or a
// lone cap of another colour).
int removal_run(std::span<const int> target, int source_top, const SameColour& same = same_index);

// Whether a lifted run with top colour `source_top` may be dropped on `target`.
bool accepts_drop(std::span<const int> target, int source_top, const SameColour& same = same_index);

}  // namespace board
