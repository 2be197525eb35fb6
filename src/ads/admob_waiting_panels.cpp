// The waiting panels the manager hurries: each panel's single live instance, if there is one.
#include "ads/admob_ads_manager.h"
#include "placements/ad_breaks.h"
#include "placements/rewarded_loading_ads.h"

namespace ads {

namespace {
template <class Panel>
float* LoadingTimeOf() {
  return Panel::ins ? &Panel::ins->Loading_Time : nullptr;
}
}  // namespace

float* (*WaitingPanels::rewarded_loading)() = &LoadingTimeOf<placements::RewardedLoadingAds>;
float* (*WaitingPanels::interstitial_matching)() = &LoadingTimeOf<placements::InterstitialMatching>;
float* (*WaitingPanels::interstitial_sorting)() = &LoadingTimeOf<placements::InterstitialSorting>;

}  // namespace ads
