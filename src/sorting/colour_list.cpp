#include "sorting/colour_list.h"

#include <algorithm>

#include "engine/random.h"

namespace sorting {

namespace {
// "SortingMaterialPref" of this value draws a random set of colours.
constexpr int kRandomColours = 23;
constexpr int kRandomDraws = 10;
constexpr int kRandomDrawRange = 22;  // colour 22 is never drawn
}  // namespace

void AddColourRun(std::vector<int>& list, int pref, int colour_count, engine::Random& random) {
  if (pref == kRandomColours) {
    for (int i = 0; i < kRandomDraws; ++i) {
      int r = random.range(0, kRandomDrawRange);
      std::erase(list, r);
      list.push_back(r);
    }
  } else if (pref <= kRandomColours - 1) {
    for (int j = 0; j <= pref && j < colour_count; ++j) list.push_back(j);
  }
}

}  // namespace sorting
