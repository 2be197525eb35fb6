/*
 * Holds the price table of the slots and answers lookups by slot number. The table is static,
 * built at the first call, so a row pointer or span handed out stays valid while the program runs.
 */
#include "sorting/unlock_table.h"

#include <array>

namespace sorting {

std::span<const UnlockRow> unlock_rows() {
  static const std::array<UnlockRow, 9> table = {{
      {0, 2, 0, 2, 3, {3, 1, 2, 4, 0}, 13},
      {3, 1, 0, 2, 2, {3, 1, 2, 4}, 4},
      {4, 0, 0, 1, 1, {1, 2, 4}, 1},
      {5, 3, 1, kNoLimit, 4, {0, 1, 2, 3, 4, 5}, 16},
      {6, 2, 2, kNoLimit, 2, {0, 1, 2, 3, 4, 5, 6}, kGridFill},
      {7, 3, 3, kNoLimit, 3, {0, 1, 2, 3, 4, 5, 6, 7}, kGridFill},
      {8, 4, 4, kNoLimit, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}, kGridFill},
      {9, 5, 5, kNoLimit, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, kGridFill},
      {10, 6, 6, kNoLimit, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kGridFill},
  }};
  return table;
}

const UnlockRow* unlock_row(int slot) {
  for (const auto& r : unlock_rows())
    if (r.lock == slot) return &r;
  return nullptr;
}

// True for slots 6 to 10; false for 0, 3, 4 and 5, whose rows name a level, and for 1 and 2.
bool sold_on_every_level(int slot) {
  const UnlockRow* row = unlock_row(slot);
  return row && row->builder == kGridFill;
}

}  // namespace sorting
