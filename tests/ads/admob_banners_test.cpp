// Banners: new objects for every request, shows at the asked position, the hides of each format
// and the adaptive and smart banners' low-tier show.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads::BannerPosition;
using sdk::ads::AdPosition;
using M = AdmobAdsManager;

// Tests the banner formats: small, medium rectangle, adaptive and smart. The small banner and the
// medium rectangle are requested during start-up and wait hidden, while the adaptive and smart
// ones have no object until something asks for them. A request makes a new object and registers
// the next tier as a fallback, which a failure consumes. Shows and hides act on objects chosen
// through static tier flags, and the tests read the result back from the SDK's list of shown
// banners.
class Banners : public AdsTest {
 protected:
  // Gives unit ids only. The small and smart banners share their high unit, so telling those two
  // apart takes is_shown() on the object itself.
  std::vector<std::string> ShownUnits() const {
    std::vector<std::string> out;
    for (const auto& b : sdk->shown_banners()) out.push_back(b.unit_id);
    return out;
  }
};

TEST_F(Banners, LoadedBannersWaitHiddenUntilAScreenShowsThem) {
  Start();
  Answer();
  EXPECT_TRUE(manager->IsSmallBannerReady());
  EXPECT_TRUE(manager->IsMediumBannerReady());
  EXPECT_TRUE(sdk->shown_banners().empty());
  // The corner positions are where the objects are created. The shows below must move them to the
  // asked Top and Bottom.
  EXPECT_EQ(manager->SmallBanner_High_ECPM->position(), AdPosition::TopLeft);
  EXPECT_EQ(manager->MediumBannerHighEcpm->position(), AdPosition::BottomLeft);
  manager->ShowSmallBanner(BannerPosition::Top);
  manager->ShowMediumBanner(BannerPosition::Bottom);
  const auto shown = sdk->shown_banners();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].position, AdPosition::Top);
  EXPECT_EQ(shown[0].size, sdk::ads::AdSize::Banner());
  EXPECT_EQ(shown[1].position, AdPosition::Bottom);
  EXPECT_EQ(shown[1].size, sdk::ads::AdSize::MediumRectangle());
  EXPECT_EQ(Lines("QZ >> Admob:smallBanner:WillDisplay"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:mediumBanner:WillDisplay_H_Ecpm"), 1);
}

TEST_F(Banners, HighFailsMediumLoadsAndTheMediumObjectIsShownAtTheTop) {
  Create();
  // The small banner is requested as soon as initialisation ends, so its failure has to be queued
  // before that run.
  sdk->network().script(manager->AndroidAdmob_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, Outcome::NoFill);
  Run(kInitLatency + 0.1);
  Run(2 * kLatency + 0.1);
  EXPECT_TRUE(manager->IsSmallBannerReady());
  EXPECT_TRUE(M::SmallBanner_Medium_Ecpm);
  manager->ShowSmallBanner(BannerPosition::Top);
  EXPECT_EQ(ShownUnits(), std::vector<std::string>{Ids().ADMOB_BANNER_AD_ID_MEDIUM__ECPM});
  EXPECT_EQ(sdk->shown_banners()[0].position, AdPosition::Top);
}

// A screen asks for the top banner before it has loaded: it goes up when it arrives, unless the
// screen has gone by then; one whose every tier fails is never placed.
struct LateCase {
  const char* name;
  int high_failures;  // of the small banner's tiers, in order
  int medium_failures;
  int low_failures;
  bool hidden_first;     // the screen goes before the banner arrives
  const char* expected;  // the unit on screen afterwards, or null for none
};

class LateBanner : public AdsTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateBanner, GoesUpWhenItArrivesAndANeverLoadedOneNeverDoes) {
  const LateCase& c = GetParam();
  Start();
  Answer();  // the start-up banner has loaded; the case asks for a fresh one
  manager->HideSmallBannerEvent();
  M::isSmallBannerLoaded = false;
  for (int i = 0; i < c.high_failures; ++i)
    Script(&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, Outcome::NoFill);
  for (int i = 0; i < c.medium_failures; ++i)
    Script(&AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM, Outcome::NoFill);
  for (int i = 0; i < c.low_failures; ++i)
    Script(&AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM, Outcome::NoFill);
  manager->LoadSmallBanner();
  manager->ShowSmallBanner(BannerPosition::Top);
  EXPECT_TRUE(sdk->shown_banners().empty()) << "nothing placed before its ad";
  if (c.hidden_first) manager->HideSmallBannerEvent();
  Run(3 * kLatency + 0.1);
  const auto shown = sdk->shown_banners();
  if (!c.expected) {
    EXPECT_TRUE(shown.empty());
    return;
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].loaded);
  EXPECT_EQ(shown[0].position, AdPosition::Top);
  const std::string want = std::string(c.expected) == "high"
                               ? Ids().ADMOB_BANNER_AD_ID_HIGH__ECPM
                               : Ids().ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  EXPECT_EQ(shown[0].unit_id, want);
}

INSTANTIATE_TEST_SUITE_P(SmallBanner, LateBanner,
                         ::testing::Values(LateCase{"ArrivesAtHigh", 0, 0, 0, false, "high"},
                                           LateCase{"ArrivesAtMedium", 1, 0, 0, false, "medium"},
                                           LateCase{"EveryTierFails", 1, 1, 1, false, nullptr},
                                           LateCase{"ArrivesAfterItsScreenWent", 0, 0, 0, true,
                                                    nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Start-up doesn't request these two formats, so there is no object to show. The call is still
// logged, and the loaded small banner must not appear in their place.
TEST_F(Banners, AShowBeforeAnyLoadShowsNothing) {
  Start();
  manager->ShowSmallAdaptiveBanner(BannerPosition::Top);
  manager->ShowSmallSmartBanner(BannerPosition::Top);
  EXPECT_TRUE(sdk->shown_banners().empty());
  EXPECT_EQ(Lines("QZ >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm"), 1);
}

TEST_F(Banners, RepeatedRequestsEachMakeAnObjectButTheNextTierIsAskedOnce) {
  Create();
  // Three requests will go to the high unit, one from start-up and two by hand, and each queued
  // outcome answers one of them.
  for (int i = 0; i < 3; ++i)
    sdk->network().script(manager->AndroidAdmob_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, Outcome::NoFill);
  Run(kInitLatency + 0.1);  // start-up asked once
  // Kept only to compare addresses. The next load replaces the object, so this pointer must not be
  // dereferenced afterwards.
  const auto* first = manager->SmallBanner_High_ECPM.get();
  manager->LoadSmallBanner();
  manager->LoadSmallBanner();
  EXPECT_EQ(Requests(&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM), 3);
  // The small banner has no guard against repeated loads, so each of the three registers the
  // medium tier again. The interstitial differs: its loading status stops the repeats.
  EXPECT_EQ(M::SmallBannerMediumECPM.count(), 3u);
  EXPECT_NE(manager->SmallBanner_High_ECPM.get(), first);
  // Only the newest object is alive to answer; its failure takes the three registrations and
  // asks the medium tier once.
  Answer();
  EXPECT_EQ(LinesStartingWith("QZ >> Admob:smallBanner:NoInventory_H_Ecpm"), 1);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM), 1);
  EXPECT_EQ(M::SmallBannerMediumECPM.count(), 0u);
  // The single medium request has in turn registered the low tier, once.
  EXPECT_EQ(M::SmallBannerLowEcpm.count(), 1u);
}

TEST_F(Banners, HidingTheSmallBannerHidesEveryTierButTheSmartBannerOnlyItsCurrentOne) {
  Start();
  Run(3 * kLatency);  // the start-up banners have answered
  const std::string high = Ids().ADMOB_BANNER_AD_ID_HIGH__ECPM;
  sdk->network().script(high, Outcome::NoFill);
  sdk->network().script(high, Outcome::NoFill);
  manager->isSmallBannerLoaded = false;  // let the small banner be asked again
  manager->LoadSmallBanner();
  manager->LoadSmallSmartBanner();
  // Both are asked for while their high object is still loading; high fails and medium loads,
  // and goes up as it arrives. The high objects never loaded, so they were never placed.
  manager->ShowSmallBanner(BannerPosition::Top);
  manager->ShowSmallSmartBanner(BannerPosition::Top);
  EXPECT_TRUE(sdk->shown_banners().empty());
  Run(2 * kLatency + 0.1);
  ASSERT_EQ(sdk->shown_banners().size(), 2u);
  for (const auto& b : sdk->shown_banners()) EXPECT_TRUE(b.loaded) << b.unit_id;
  EXPECT_FALSE(manager->SmallBanner_High_ECPM->is_shown());
  EXPECT_FALSE(manager->SmallSmartBannerHighEcpm->is_shown());

  manager->HideSmallSmartBannerEvent();
  EXPECT_EQ(Lines("QZ >> Admob:smallSmartBanner:Hide"), 1);
  EXPECT_FALSE(manager->SmallSmartBannermediumEcpm->is_shown());

  manager->HideSmallBannerEvent();
  EXPECT_EQ(Lines("QZ >> Admob:smallBanner:Hide"), 2);
  EXPECT_FALSE(manager->SmallBanner_High_ECPM->is_shown());
  EXPECT_FALSE(manager->SmallBanner_Medium_ECPM->is_shown());
  EXPECT_TRUE(ShownUnits().empty());
  // Hiding keeps what has loaded.
  EXPECT_TRUE(manager->IsSmallBannerReady());
}

TEST_F(Banners, TheAdaptiveBannersShowAtLowWithNoObjectAsksForOne) {
  Start();
  // Moves the format to its low tier by hand, without the two failures that would normally lead
  // there, so no low object has been made yet.
  M::smallAdaptiveBanner_High_Ecpm = false;
  M::SmallAdaptiveBanner_Low_Ecpm = true;
  manager->ShowSmallAdaptiveBanner(BannerPosition::Top);
  EXPECT_EQ(Lines("QZ >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm"), 1);
  // The show itself made this object and sent its request. It uses the small banner's low unit id,
  // but with an adaptive size.
  ASSERT_TRUE(manager->SmallAdaptiveBannerLowEcpm);
  EXPECT_EQ(manager->SmallAdaptiveBannerLowEcpm->unit_id(), Ids().ADMOB_BANNER_AD_ID_LOW__ECPM);
  EXPECT_EQ(manager->SmallAdaptiveBannerLowEcpm->size().kind,
            sdk::ads::AdSize::Kind::AnchoredAdaptive);
  Answer();
  EXPECT_TRUE(manager->IsSmallAdaptiveBannerReady());
}

// No click() is made in this test. The Clicked line appears although the banner has only been
// loaded and shown.
TEST_F(Banners, TheAdaptiveAndSmartBannersReportTheirPaidImpressionAsAClick) {
  Start();
  Run(3 * kLatency);
  manager->LoadSmallSmartBanner();
  // The show comes before the answer, so the object is already marked as shown when its ad
  // arrives.
  manager->ShowSmallSmartBanner(BannerPosition::Top);
  Answer();
  EXPECT_EQ(Lines("QZ >> Admob:smallSmartBanner:LoadRequest"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:smallSmartBanner:Loaded"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:smallSmartBanner:Clicked"), 1);
  EXPECT_EQ(Lines("Admob_SMB_Loaded_H_Ecpm"), 1);
}

TEST_F(Banners, AClickOnTheSmallBannerOpensAndCloses) {
  Start();
  Answer();
  manager->ShowSmallBanner(BannerPosition::Top);
  // One click is enough for both the Displayed and the Closed line, and it must leave the tier at
  // high.
  manager->SmallBanner_High_ECPM->click();
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("QZ >> Admob:smallBanner:Displayed_H_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:smallBanner:Closed_H_Ecpm"), 1);
  EXPECT_TRUE(M::SmallBanner_High_Ecpm);
}

}  // namespace
}  // namespace ads_test
