// The ads report the console's `state` shows: formats, tiers, the ad on screen, the banners.
#include "ads/admob_report.h"
#include "ads_fixture.h"

#include <nlohmann/json.hpp>

namespace ads_test {
namespace {

// Tests the JSON report built from the engine and the calling of manager operations by name. The
// rewarded ad is taken to its medium tier first, so that the report has to show a current tier, an
// unloaded high slot and the matching unit on screen, next to one visible banner.
TEST_F(AdsTest, TheReportShowsTiersTheAdOnScreenAndTheBanners) {
  Start();
  Script(&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, Outcome::NoFill);
  manager->LoadRewardedVideo();
  Run(2 * kLatency + 0.1);
  manager->ShowSmallBanner(ads::BannerPosition::Top);
  manager->ShowRewardedVideo([] {});
  const auto r = ads::AdsReport(game.eng);
  EXPECT_EQ(r["initialized"], true);
  EXPECT_EQ(r["formats"]["rewarded"]["tier"], "Medium");
  EXPECT_EQ(r["formats"]["rewarded"]["loaded"]["High"], false);
  EXPECT_EQ(r["formats"]["small_banner"]["ready"], true);
  EXPECT_EQ(r["formats"]["app_open"]["available"], true);
  EXPECT_EQ(r["on_screen"]["kind"], "rewarded");
  EXPECT_EQ(r["on_screen"]["unit"], Ids().ADMOB_REWARDED_AD_ID_Medium_ECPM);
  ASSERT_EQ(r["banners"].size(), 1u);
  EXPECT_EQ(r["banners"][0]["position"], "Top");
  EXPECT_EQ(r["banners"][0]["size"], "Banner");
}

TEST_F(AdsTest, TheFacadeOperationsCanBeCalledByName) {
  Start();
  EXPECT_TRUE(manager->call("LoadInterstitial"));
  EXPECT_EQ(Requests(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM), 1);
  Answer();
  // The number is the banner position, and 1 is the bottom. An unknown position such as 9 still
  // returns true, because the name was found, but it leaves the single shown banner alone.
  EXPECT_TRUE(manager->call("ShowSmallBanner", 1));
  EXPECT_EQ(sdk->shown_banners().at(0).position, sdk::ads::AdPosition::Bottom);
  EXPECT_TRUE(manager->call("ShowMediumBanner", 9));  // no such position: nothing happens
  EXPECT_EQ(sdk->shown_banners().size(), 1u);
}

}  // namespace
}  // namespace ads_test
