/*
 * Builds the fixed log and label texts from counts alone, without checking them.
 */
#include "board/run_lines.h"

#include "board/stack_rules.h"

namespace board {

std::string lift_line(int n, int k) {
  // Agrees with lift_run, which lifts one cap from such a stack: n = 6, k = 1 gives
  // "Bool_1-1_true".
  int shown = n > kMaxStack ? 1 : n;
  return "Bool_" + std::to_string(shown) + "-" + std::to_string(k) + "_true";
}

std::string put_back_line(int k) {
  return "Bool_" + std::to_string(k) + "_false";
}

std::string move_line(int n, int m) {
  return "Slot_" + std::to_string(n) + "-" + std::to_string(m) + "_Move";
}

std::string removal_line(int n, int m) {
  return "Destroy-" + std::to_string(n) + "-" + std::to_string(m);
}

std::string combo_text(int m) {
  return "+" + std::to_string(m);
}

}  // namespace board
