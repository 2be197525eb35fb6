#pragma once
// The slots sold for coins, one row each: what a purchase asks to be held and takes, what it
// brings and which board it builds. A slot without a row (1 and 2) is open from the first level.
// The scene builds a padlock and a price label for every row; the controller sells by it.
#include <span>
#include <vector>

namespace sorting {

inline constexpr int kNoLimit = -1;
inline constexpr int kGridFill = -1;

// needs / takes are entries of UnlockPrice: the amount that must be held and the amount taken.
struct UnlockRow {
  int lock;
  int needs;
  int takes;
  int colour_limit;  // one more colour while "SortingMaterialPref" is at most this
  int tutorial;
  std::vector<int> enable;  // slots whose tap targets are enabled, in this order
  int builder;              // level built after the purchase, or kGridFill
};

std::span<const UnlockRow> unlock_rows();
// The row selling `slot`, or null when the slot is never sold.
const UnlockRow* unlock_row(int slot);
// A slot whose padlock takes a tap on any level, rather than only in the tutorial level whose
// board comes with it.
bool sold_on_every_level(int slot);

}  // namespace sorting
