#pragma once
// How many cap colours the open world has in play for a stored "MaterialPref": the board brings
// a count below three up to three, and from the all-colours board on every colour of the table
// (entries 0..22) is in. Colours 0 .. count - 1 are the ones in play.

namespace matching {

inline constexpr int kMinColours = 3;
inline constexpr int kEveryColour = 23;

constexpr int ColoursInPlay(int material_pref) {
  return material_pref < kMinColours    ? kMinColours
         : material_pref > kEveryColour ? kEveryColour
                                        : material_pref;
}

}  // namespace matching
