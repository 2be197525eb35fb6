/*
 * Collects the state of the ads into one JSON object by reading the ad manager and the ads SDK,
 * changing neither. The manager part gives general switches and one entry per format, most of them
 * built by Format from tier flags, a status, a readiness check and the map from Loaded. The SDK
 * part gives the full-screen ad, the shown banners and the latest requests. Either source may be
 * absent, and its part is then left out or empty.
 */
#include "ads/admob_report.h"

#include "ads/admob_ads_manager.h"
#include "core/keys.h"
#include "engine/engine.h"

#include <nlohmann/json.hpp>

namespace ads {

using M = AdmobAdsManager;

namespace {

// Checks each tier's own object, whichever tier is current, so it can show an ad loaded at medium
// while the format's "ready" is false at high. A missing object counts as not loaded. The array
// holds pointers so that the shared pointers are not copied.
template <class Ad>
nlohmann::json Loaded(const std::shared_ptr<Ad>& high, const std::shared_ptr<Ad>& medium,
                      const std::shared_ptr<Ad>& low) {
  nlohmann::json tiers = nlohmann::json::object();
  const std::shared_ptr<Ad>* ads[] = {&high, &medium, &low};
  for (Tier t : kTiers) {
    const auto& ad = *ads[static_cast<int>(t)];
    tiers[to_string(t)] = ad && ad->IsLoaded();
  }
  return tiers;
}

// Each inner pair starts with a string, which is what makes nlohmann::json read the list as an
// object instead of an array.
nlohmann::json Format(const TierFlags& flags, AdLoadingStatus status, bool ready,
                      nlohmann::json loaded) {
  return {{"tier", to_string(flags.current())},
          {"status", to_string(status)},
          {"ready", ready},
          {"loaded", std::move(loaded)}};
}

}  // namespace

nlohmann::json AdsReport(engine::Engine& engine) {
  nlohmann::json out = nlohmann::json::object();
  // Gives null both when there is no mediation object and when it is of another type; the manager
  // part is then skipped and the SDK part is still reported.
  auto* m = dynamic_cast<M*>(FindMediation(engine));
  if (m) {
    out["initialized"] = m->isAdmobInitialized;
    out["served"] = m->AdTypes == AdType::Ad;
    out["test_ads"] = m->enableTestAds;
    out["consent_answered"] = m->ConsentAnswered();
    // Only a stored value of exactly 1 counts as personalised; any other value reads as false.
    out["personalised"] = engine.store().get(core::keys::PersonalisedAds) == 1;
    nlohmann::json f = nlohmann::json::object();
    // The flags and objects are listed high, medium, low, as in the family tables of the
    // interstitial code. If a table there changes its members, this list must follow, or the
    // report describes the wrong ones.
    f["interstitial"] = Format(
        {{&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low}}, M::iAdStatus,
        m->IsInterstitialAdReady(), Loaded(m->interstitial, m->interstitial2, m->interstitial3));
    f["video"] =
        Format({{&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm}}, M::vAdStatus,
               m->IsVideoAdReady(), Loaded(m->videoAd, m->videoAd2, m->videoAd3));
    f["rewarded"] =
        Format({{&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm}},
               M::rAdStatus, m->IsRewardedAdReady(),
               Loaded(m->rewardBasedVideoHighEcpm, m->rewardBasedVideoMediumEcpm,
                      m->rewardBasedVideoLowEcpm));
    // This format has a single ad unit, so there is no tier and no per-tier map.
    f["rewarded_interstitial"] = {{"status", to_string(M::riAdStatus)},
                                  {"ready", m->IsRewardedInterstitialAdReady()}};
    f["small_banner"] = Format(
        {{&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm}},
        M::smallBannerStatus, m->IsSmallBannerReady(),
        Loaded(m->SmallBanner_High_ECPM, m->SmallBanner_Medium_ECPM, m->SmallBanner_Low_ECPM));
    f["medium_banner"] = Format(
        {{&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm}},
        M::mediumBannerStatus, m->IsMediumBannerReady(),
        Loaded(m->MediumBannerHighEcpm, m->MediumBannerMediumEcpm, m->MediumBannerLowEcpm));
    f["adaptive_banner"] =
        Format({{&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
                 &M::SmallAdaptiveBanner_Low_Ecpm}},
               M::smallAdaptiveBannerStatus, m->IsSmallAdaptiveBannerReady(),
               Loaded(m->SmallAdaptiveBannerhighEcpm, m->SmallAdaptiveBannerMediumEcpm,
                      m->SmallAdaptiveBannerLowEcpm));
    f["smart_banner"] = Format({{&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm,
                                 &M::SmallSmartBanner_Low_Ecpm}},
                               M::smallSmartBannerStatus, m->IsSmallSmartBannerReady(),
                               Loaded(m->SmallSmartBannerHighEcpm, m->SmallSmartBannermediumEcpm,
                                      m->SmallSmartBannerLowEcpm));
    // App-open ads have tiers but no readiness map here; the manager's own availability and
    // showing state are reported instead.
    const TierFlags app_open{{&M::AppOpen_High, &M::AppOpen_Medium, &M::AppOpen_Low}};
    f["app_open"] = {{"tier", to_string(app_open.current())},
                     {"available", m->IsAdAvailable()},
                     {"showing", m->isShowingAd}};
    out["formats"] = std::move(f);
  }
  auto* sdk = engine.service<sdk::ads::MobileAds>();
  // Set before the SDK check, so both keys exist even without an SDK: null for no ad on screen and
  // an empty array for no banners. "requests" is added only when there is an SDK.
  out["on_screen"] = nullptr;
  out["banners"] = nlohmann::json::array();
  if (!sdk) return out;
  if (auto ad = sdk->screen_ad())
    out["on_screen"] = {{"kind", sdk::ads::to_string(ad->kind)},
                        {"unit", ad->unit_id},
                        {"test", ad->is_test},
                        {"rewarded", ad->rewarded},
                        {"seconds_watched", ad->seconds_watched},
                        {"duration", ad->duration},
                        {"watched_to_end", ad->watched_to_end}};
  // The latest requests as the network saw them, with what each asked for.
  constexpr std::size_t kShownRequests = 12;
  const auto requests = sdk->network().requests();
  // Made an array explicitly, so that an empty history prints as [] and not as null.
  out["requests"] = nlohmann::json::array();
  // Starts at the last 12 entries: with 20 requests i runs from 8 to 19, with 5 it runs from 0.
  // The comparison comes first because the sizes are unsigned and 5 - 12 would wrap to a huge
  // number.
  for (std::size_t i = requests.size() > kShownRequests ? requests.size() - kShownRequests : 0;
       i < requests.size(); ++i)
    out["requests"].push_back({{"kind", requests[i].kind},
                               {"unit", requests[i].unit_id},
                               {"outcome", sdk::ads::to_string(requests[i].outcome)},
                               {"personalised", requests[i].personalised}});
  for (const auto& b : sdk->shown_banners())
    out["banners"].push_back({{"unit", b.unit_id},
                              {"test", b.is_test},
                              {"loaded", b.loaded},
                              {"position", sdk::ads::to_string(b.position)},
                              {"size", sdk::ads::to_string(b.size.kind)},
                              {"width", b.size.width},
                              {"height", b.size.height}});
  return out;
}

}  // namespace ads
