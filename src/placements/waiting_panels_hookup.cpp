/*
 * Gives the ads side three functions that reach the live panels' count speed.
 */
#include "placements/waiting_panels_hookup.h"

#include "ads/admob_ads_manager.h"
#include "placements/ad_breaks.h"
#include "placements/rewarded_loading_ads.h"

namespace placements {

namespace {
template <class Panel>
float* speed_of_live() {
  // ins is read on each call, so connecting may precede the panels; null means none is published.
  return Panel::ins ? &Panel::ins->Loading_Time : nullptr;
}
}  // namespace

void ConnectWaitingPanels() {
  ads::WaitingPanels::rewarded_loading = &speed_of_live<RewardedLoadingAds>;
  ads::WaitingPanels::interstitial_matching = &speed_of_live<InterstitialMatching>;
  ads::WaitingPanels::interstitial_sorting = &speed_of_live<InterstitialSorting>;
}

}  // namespace placements
