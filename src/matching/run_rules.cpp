/*
 * Applies the board's shared run rules to colours read top first and pairs each count with its
 * text. The rule functions take plain colour lists, such as StackColours reads from a slot, and
 * compare them through the given table.
 */
#include "matching/run_rules.h"

#include "board/cap_stack.h"
#include "board/stack_rules.h"

namespace matching {

namespace {
// The returned function keeps a reference to the table, so it must not outlive it.
board::SameColour same_in(const board::ColourTable& table) {
  return [&table](int a, int b) { return table.same(a, b); };
}
}  // namespace

std::vector<int> StackColours(const engine::Object& slot) {
  std::vector<int> out;
  int n = board::cap_count(slot);
  for (int k = 0; k < n; ++k) out.push_back(board::cap_colour(slot, k));
  return out;
}

Lift LiftRun(std::span<const int> stack, const board::ColourTable& table) {
  int n = static_cast<int>(stack.size());
  int k = board::lift_run(stack, same_in(table));
  // A grown stack is logged as a lone cap.
  int shown = n > board::kMaxStack ? 1 : n;
  // A stack of 4 with a lifted run of 2 gives "Bool_4-2_true".
  return {k, "Bool_" + std::to_string(shown) + "-" + std::to_string(k) + "_true"};
}

std::optional<Removal> RemovalRun(std::span<const int> target, int source_top,
                                  const board::ColourTable& table) {
  int m = board::removal_run(target, source_top, same_in(table));
  // A count of zero becomes nullopt, so callers never see a "+0" text.
  if (m == 0) return std::nullopt;
  return Removal{m, "+" + std::to_string(m),
                 "Destroy-" + std::to_string(target.size()) + "-" + std::to_string(m)};
}

std::string MoveLine(std::span<const int> target, const board::ColourTable& table) {
  int run = board::lift_run(target, same_in(table));
  return "Slot_" + std::to_string(target.size()) + "-" + std::to_string(run) + "_Move";
}

}  // namespace matching
