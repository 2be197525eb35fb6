#include "board/stack_rules.h"

namespace board {

namespace {
// Length of the run of caps matching the top one, looking no deeper than the stack's size.
int top_run(std::span<const int> stack, const SameColour& same) {
  int n = static_cast<int>(stack.size());
  int k = 1;
  while (k < n && same(stack[0], stack[k])) ++k;
  return k;
}
}  // namespace

int lift_run(std::span<const int> stack, const SameColour& same) {
  int n = static_cast<int>(stack.size());
  if (n == 0) return 0;
  if (n > kMaxStack) return 1;
  return top_run(stack, same);
}

int removal_run(std::span<const int> target, int source_top, const SameColour& same) {
  int n = static_cast<int>(target.size());
  if (n == 0 || n > kMaxStack) return 0;
  // A lone cap goes only with its own colour; taller stacks lose their top run whatever came.
  if (n == 1) return same(target[0], source_top) ? 1 : 0;
  return top_run(target, same);
}

bool accepts_drop(std::span<const int> target, int source_top, const SameColour& same) {
  int n = static_cast<int>(target.size());
  return n >= 1 && n <= kMaxStack && same(target[0], source_top);
}

}  // namespace board
