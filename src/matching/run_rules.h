#pragma once
// The matching mode's reading of the shared run rules (board/stack_rules.h): how many caps a tap
// lifts and how many caps of the target a match removes, with the texts the mode shows and logs.
// Stacks are read top first, as colour-table indices.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/colour_table.h"
#include "engine/object.h"

namespace matching {

// Colours of a slot's caps, top first; caps removed this frame still count until its end, as
// every count of the board does.
std::vector<int> StackColours(const engine::Object& slot);

struct Lift {
  int k;             // caps lifted
  std::string line;  // "Bool_n-k_true"
};
Lift LiftRun(std::span<const int> stack, const board::ColourTable& table);

struct Removal {
  int m;              // caps removed from the target's top
  std::string combo;  // "+m"
  std::string line;   // "Destroy-n-m"
};
// Nothing when no removal applies (the target changed while the caps were flying).
std::optional<Removal> RemovalRun(std::span<const int> target, int source_top,
                                  const board::ColourTable& table);

// The move's debug line: the target's cap count and the length of its top run.
std::string MoveLine(std::span<const int> target, const board::ColourTable& table);

}  // namespace matching
