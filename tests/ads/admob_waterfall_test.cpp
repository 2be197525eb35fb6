// The tier waterfall every tiered format shares, driven with scripted fills: a failure at high
// asks medium at once, a failure at medium asks low, and after low each format either goes back
// to high or stays.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads::Tier;
using M = AdmobAdsManager;

struct Format {
  friend void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }
  const char* name;
  void (M::*load)();
  bool loaded_at_startup;
  bool (M::*ready)();
  std::string AdmobId::*id[3];
  bool* flag[3];
  Tier after_all_fail;
  ads::FallbackEvent* events[2];  // medium-tier, low-tier
};

const Format kFormats[] = {
    {"Interstitial",
     &M::LoadInterstitial,
     false,
     &M::IsInterstitialAdReady,
     {&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
      &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
     {&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low},
     Tier::High,
     {&M::mediumECPM, &M::lowEcpm}},
    {"Video",
     &M::LoadVideo,
     false,
     &M::IsVideoAdReady,
     {&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
      &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
     {&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm},
     Tier::Low,
     {&M::videomediumEcpm, &M::videoLowEcpm}},
    {"RewardedVideo",
     &M::LoadRewardedVideo,
     false,
     &M::IsRewardedAdReady,
     {&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
      &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
     {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm},
     Tier::High,
     {&M::RewardVideoMediumECPM, &M::RewardVideoLowECPM}},
    {"SmallBanner",
     &M::LoadSmallBanner,
     true,
     &M::IsSmallBannerReady,
     {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
     {&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm},
     Tier::High,
     {&M::SmallBannerMediumECPM, &M::SmallBannerLowEcpm}},
    {"MediumBanner",
     &M::LoadMediumBanner,
     true,
     &M::IsMediumBannerReady,
     {&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
      &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
      &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
     {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm},
     Tier::High,
     {&M::MediumbannerMediumEcpm, &M::MediumbannerLowEcpm}},
    {"AdaptiveBanner",
     &M::LoadSmallAdaptiveBanner,
     false,
     &M::IsSmallAdaptiveBannerReady,
     {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
     {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
      &M::SmallAdaptiveBanner_Low_Ecpm},
     Tier::Low,
     {&M::SmallAdaptivebannerMediumEcpm, &M::SmallAdaptivebannerLowEcpm}},
    {"SmartBanner",
     &M::LoadSmallSmartBanner,
     false,
     &M::IsSmallSmartBannerReady,
     {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
     {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm,
      &M::SmallSmartBanner_Low_Ecpm},
     Tier::Low,
     {&M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm}},
};

class Waterfall : public AdsTest, public ::testing::WithParamInterface<Format> {
 protected:
  // Runs start-up; a format the game loads itself is then asked once the start-up requests
  // (the small banner shares its units with the adaptive and smart banners) have all answered.
  void StartAndLoad() {
    Run(kInitLatency + 0.1);
    if (F().loaded_at_startup) return;
    Run(4 * kLatency);
    sdk->network().clear_requests();
    std::invoke(F().load, manager);
  }
  const Format& F() const { return GetParam(); }
  std::string Id(int tier) const { return manager->AndroidAdmob_ID.*F().id[tier]; }
  int RequestsOf(int tier) const {
    const auto units = sdk->network().requested_units();
    return static_cast<int>(std::count(units.begin(), units.end(), Id(tier)));
  }
  Tier CurrentTier() const {
    return ads::TierFlags{{F().flag[0], F().flag[1], F().flag[2]}}.current();
  }
  int FlagsSet() const { return *F().flag[0] + *F().flag[1] + *F().flag[2]; }
};

TEST_P(Waterfall, HighFailsAndMediumLoads) {
  Create();
  sdk->network().script(manager->AndroidAdmob_ID.*F().id[0], Outcome::NoFill);
  if (!F().loaded_at_startup)
    sdk->network().script(manager->AndroidAdmob_ID.*F().id[0], Outcome::NoFill);
  StartAndLoad();
  Answer();  // high answers, medium is asked at once
  EXPECT_EQ(RequestsOf(0), 1);
  EXPECT_EQ(RequestsOf(1), 1);
  EXPECT_FALSE(std::invoke(F().ready, manager));
  Answer();
  EXPECT_TRUE(std::invoke(F().ready, manager));
  EXPECT_EQ(CurrentTier(), Tier::Medium);
  EXPECT_EQ(FlagsSet(), 1);
  EXPECT_EQ(RequestsOf(2), 0);
}

TEST_P(Waterfall, AllThreeTiersFail) {
  Create();
  for (int t = 0; t < 3; ++t) {
    sdk->network().set_fill(manager->AndroidAdmob_ID.*F().id[t], false);
  }
  StartAndLoad();
  Run(4 * kLatency);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(RequestsOf(t), 1) << "tier " << t;
  EXPECT_FALSE(std::invoke(F().ready, manager));
  EXPECT_EQ(CurrentTier(), F().after_all_fail);
  EXPECT_EQ(FlagsSet(), 1);
  // Nothing more is asked until the game asks again.
  Run(3 * kLatency);
  EXPECT_EQ(RequestsOf(0) + RequestsOf(1) + RequestsOf(2), 3);
}

// Nothing fills, and the game asks again after each failed cycle: every cycle asks each tier it
// passes once, and leaves no registration behind to make the next one ask again.
TEST_P(Waterfall, FiveFailedCyclesAskEachTierOncePerCycle) {
  Create();
  for (int t = 0; t < 3; ++t) sdk->network().set_fill(Id(t), false);
  StartAndLoad();  // the first cycle (for the start-up formats, start-up's own request)
  for (int cycle = 1; cycle <= 5; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    if (cycle > 1) {
      sdk->network().clear_requests();
      std::invoke(F().load, manager);
    }
    Run(4 * kLatency);
    // Once the flags stay at low after a failure there, later cycles ask only the low tier.
    const bool from_high = cycle == 1 || F().after_all_fail == Tier::High;
    const std::vector<int> expected = {from_high, from_high, 1};
    EXPECT_EQ((std::vector<int>{RequestsOf(0), RequestsOf(1), RequestsOf(2)}), expected);
    EXPECT_EQ(F().events[0]->count(), 0u);
    EXPECT_EQ(F().events[1]->count(), 0u);
    EXPECT_EQ(CurrentTier(), F().after_all_fail);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTieredFormat, Waterfall, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
