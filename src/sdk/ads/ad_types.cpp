/*
 * Turns the ad enums and load errors into text and works out the height of adaptive banners.
 */
#include "sdk/ads/ad_types.h"

#include <algorithm>

namespace sdk::ads {

const char* to_string(AdPosition p) {
  // Indexed by the enum's value without a range check, so the names must keep the order of
  // AdPosition.
  static const char* const names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                      "BottomLeft", "BottomRight", "Center"};
  return names[static_cast<int>(p)];
}

const char* to_string(AdSize::Kind k) {
  static const char* const names[] = {"Banner", "MediumRectangle", "AnchoredAdaptive",
                                      "SmartBanner"};
  return names[static_cast<int>(k)];
}

AdSize AdSize::AnchoredAdaptive(ScreenOrientation orientation, int width_dp) {
  // Portrait screens get roughly a sixth of their width, landscape ones a little less.
  const int divisor = orientation == ScreenOrientation::Portrait ? 6 : 8;
  // A width of 360 gives 360 / 6 = 60 in portrait; in landscape 360 / 8 = 45 is raised to the
  // minimum of 50.
  return {Kind::AnchoredAdaptive, width_dp, std::clamp(width_dp / divisor, 50, 90)};
}

std::string LoadAdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

}  // namespace sdk::ads
