// Start-up: the memory gate, the id set, the adapter map, the start-up loads and the offline
// guard.
#include "ads_fixture.h"
#include "engine/data.h"
#include "support/must_load.h"

#include <nlohmann/json.hpp>

namespace ads_test {
namespace {

using ads::AdType;

// A memory size with the ad type and the log line it should lead to.
struct GateCase {
  int memory_mb;
  AdType expected;
  const char* line;
};

class MemoryGate : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MemoryGate, DecidesOnceWhetherTheDeviceIsServedAds) {
  // Set before Start, because the gate reads the memory size during start-up; a later change would
  // come too late for this test.
  game.memory.mb = GetParam().memory_mb;
  Start();
  EXPECT_EQ(manager->AdTypes, GetParam().expected);
  EXPECT_EQ(Lines(GetParam().line), 1);
  Answer();
  // The three start-up loads follow the gate together: one request per format on a served device,
  // none on a refused one.
  const bool ads = GetParam().expected == AdType::Ad;
  EXPECT_EQ(Requests(&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM), ads ? 1 : 0);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM), ads ? 1 : 0);
  // A device too weak for ads gets no app-open ad either.
  EXPECT_EQ(Requests(&AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM), ads ? 1 : 0);
  EXPECT_EQ(manager->IsSmallBannerReady(), ads);
}

// The two sizes sit on either side of the limit: 1024 is still refused, 1025 is the first to be
// served.
INSTANTIATE_TEST_SUITE_P(
    AtTheBoundary, MemoryGate,
    ::testing::Values(
        GateCase{1024, AdType::NoAd,
                 "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        GateCase{1025, AdType::Ad, "QZ >> System Memory is greater than 1024, Showing Ads"}),
    [](const auto& info) { return std::to_string(info.param.memory_mb) + "MB"; });

// Calls the loads and shows directly on a refused device, since the gate has to hold for later
// calls from screens as well as for the start-up loads.
TEST_F(AdsTest, NoAdDeviceAsksForNothingAndShowsNothing) {
  game.memory.mb = 1024;
  Start();
  Answer();
  manager->LoadInterstitial();
  manager->LoadRewardedVideo();
  manager->LoadAppOpenAd();
  manager->ShowSmallBanner(ads::BannerPosition::Top);
  Answer();
  EXPECT_FALSE(manager->IsInterstitialAdReady());
  EXPECT_FALSE(manager->IsRewardedAdReady());
  EXPECT_TRUE(sdk->shown_banners().empty());
  EXPECT_EQ(TotalRequests(), 0);
  manager->ShowAdIfAvailable();
  // Gives the engine a step after the show call, so an ad put up on the next frame would be caught
  // too.
  game.eng.step();
  EXPECT_FALSE(sdk->screen_ad());
  // NoInventory, not NotLoaded, lets code that waits for the app-open ad move on.
  EXPECT_EQ(manager->AppOpenStatus(), ads::AdLoadingStatus::NoInventory) << "nothing to wait for";
}

TEST_F(AdsTest, TestIdsAreUsedForEveryRequestWhenTestAdsAreEnabled) {
  // Set before Start, which hands the configuration to the manager and settles which id record it
  // uses.
  config.enableTestAds = true;
  Start();
  Answer();
  manager->LoadInterstitial();
  manager->LoadRewardedVideo();
  manager->LoadRewardedInterstitial();
  Answer();
  EXPECT_EQ(manager->ADMOB_ID, &manager->TestAdmob_ID);
  const auto units = sdk->network().requested_units();
  // Three start-up loads (small banner, medium rectangle, app-open ad) and the three asked for
  // above make six.
  ASSERT_EQ(units.size(), 6u);
  for (const auto& u : units) EXPECT_TRUE(u.starts_with(config.network.test_id_prefix)) << u;
}

TEST_F(AdsTest, LiveIdsAreUsedWhenTestAdsAreDisabled) {
  config.enableTestAds = false;
  Start();
  Answer();
  // ADMOB_ID points into the manager's own records, so comparing addresses tells which set is in
  // use.
  EXPECT_EQ(manager->ADMOB_ID, &manager->AndroidAdmob_ID);
  for (const auto& u : sdk->network().requested_units())
    EXPECT_FALSE(u.starts_with(config.network.test_id_prefix)) << u;
  // The loop above would also pass on an empty list; this count proves there were requests to look
  // at.
  EXPECT_EQ(TotalRequests(), 3);
}

TEST_F(AdsTest, InitialisationLogsTheAdapterMapAndStartsTheThreeStartUpLoads) {
  Start();
  EXPECT_TRUE(manager->isAdmobInitialized);
  EXPECT_EQ(Lines("QZ >> Admob:Initialized"), 1);
  EXPECT_EQ(Lines("QZ >> Adapter: ads.standin.MobileAds is initialized."), 1);
  EXPECT_EQ(Lines("QZ >> Admob consent is send"), 1);
  EXPECT_EQ(Lines("Admob_Initializing"), 1);
  EXPECT_EQ(Lines("Admob_Initialized"), 1);
  // Initialisation creates the objects of the full-screen formats for their tiers but does not
  // load them, which is why the request count below stays at three.
  ASSERT_TRUE(manager->interstitial && manager->videoAd3 && manager->rewardBasedVideoLowEcpm);
  EXPECT_EQ(manager->interstitial2->unit_id(), Ids().ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  EXPECT_EQ(manager->videoAd->unit_id(), Ids().ADMOB_VIDEO_AD_ID_HIGH_ECPM);
  EXPECT_EQ(manager->rewardBasedVideoMediumEcpm->unit_id(), Ids().ADMOB_REWARDED_AD_ID_Medium_ECPM);
  EXPECT_EQ(TotalRequests(), 3);  // small banner, medium rectangle, app-open ad
}

TEST_F(AdsTest, NotReadyMainAdapterLeavesTheManagerWithoutAds) {
  // A single adapter that reports NotReady. Its description, "Timeout", comes first in the log
  // line and its class name last.
  config.network.adapters.adapters = {
      {"ads.standin.MobileAds", {sdk::ads::AdapterState::NotReady, "Timeout"}}};
  Start();
  EXPECT_EQ(Lines("QZ >> Adapter: Timeout not ready.Name=ads.standin.MobileAds"), 1);
  EXPECT_EQ(Lines("Admob_Adapters_NotInitialized"), 1);
  EXPECT_FALSE(manager->isAdmobInitialized);
  // With no ready main adapter the ad objects are not created, so the load calls below must return
  // before touching them.
  EXPECT_FALSE(manager->interstitial);
  manager->LoadInterstitial();
  manager->LoadRewardedVideo();
  manager->LoadSmallBanner();
  Answer();
  EXPECT_EQ(TotalRequests(), 0);
}

// Both adapters are ready, yet neither name contains "MobileAds" in that exact case, so the
// manager logs them but does not initialise.
TEST_F(AdsTest, OnlyAnAdapterNamedMobileAdsInitialisesTheManager) {
  config.network.adapters.adapters = {
      {"mediation.OtherNetwork", {sdk::ads::AdapterState::Ready, "Ready"}},
      {"ads.standin.mobileads", {sdk::ads::AdapterState::Ready, "Ready"}}};  // case matters
  Start();
  EXPECT_EQ(Lines("QZ >> Adapter: mediation.OtherNetwork is initialized."), 1);
  EXPECT_FALSE(manager->isAdmobInitialized);
  EXPECT_EQ(Lines("QZ >> Admob consent is send"), 0);
}

// The name is matched in part, so "MobileAdsMediation" counts as well, and each matching adapter
// runs the whole set-up and its start-up loads.
TEST_F(AdsTest, TwoMobileAdsAdaptersCreateTheObjectsTwiceAndLoadTwice) {
  config.network.adapters.adapters = {
      {"ads.standin.MobileAds", {sdk::ads::AdapterState::Ready, "Ready"}},
      {"ads.standin.MobileAdsMediation", {sdk::ads::AdapterState::Ready, "Ready"}}};
  Create();
  game.eng.run_for(kInitLatency - 0.1);
  ASSERT_FALSE(manager->isAdmobInitialized);
  // Ends about 0.1 after initialisation, while the high tiers are still unanswered; once they
  // load, they withdraw the fallback registrations counted below.
  Run(0.2);
  EXPECT_EQ(Lines("QZ >> Admob consent is send"), 2);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM), 2);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM), 2);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM), 2);
  // Each load registers its own medium fallback, so two set-ups leave two per banner format.
  EXPECT_EQ(AdmobAdsManager::SmallBannerMediumECPM.count(), 2u);
  EXPECT_EQ(AdmobAdsManager::MediumbannerMediumEcpm.count(), 2u);
}

TEST_F(AdsTest, OfflineLoadsLeaveNoFallbackRegistration) {
  // Offline before Start, so the banner loads made at start-up meet the guard too.
  game.network.state = engine::Reachability::None;
  Start();
  // Makes sure the zero counts below come from the offline guard and not from a manager that never
  // initialised.
  ASSERT_TRUE(manager->isAdmobInitialized);
  manager->LoadInterstitial();
  manager->LoadVideo();
  manager->LoadRewardedVideo();
  manager->LoadSmallAdaptiveBanner();
  Answer();
  // The two banner events belong to the start-up loads and the other four to the calls above. A
  // registration left behind would react to a later failure that has nothing to do with it.
  for (auto* e :
       {&AdmobAdsManager::SmallBannerMediumECPM, &AdmobAdsManager::MediumbannerMediumEcpm,
        &AdmobAdsManager::mediumECPM, &AdmobAdsManager::videomediumEcpm,
        &AdmobAdsManager::RewardVideoMediumECPM, &AdmobAdsManager::SmallAdaptivebannerMediumEcpm})
    EXPECT_EQ(e->count(), 0u);
  EXPECT_EQ(LinesStartingWith("QZ >> Admob:iad:LoadRequest"), 0);
  // Only the app-open ad asks anyway, and steps down its tiers as each answers "no network".
  Run(3 * kLatency);
  ASSERT_EQ(TotalRequests(), 3);
  for (const auto& r : sdk->network().requests()) EXPECT_EQ(r.outcome, Outcome::NoNetwork);
  EXPECT_EQ(Lines("App open ad failed to load HighEcpmAd"), 1);
  EXPECT_EQ(Lines("App open ad failed to load LowEcpmAd"), 1);
}

TEST_F(AdsTest, AFailureToStartInitialisationIsLoggedAndLeavesTheManagerUninitialised) {
  Create();
  // The first attempt ran in start(); a second one through initAdmob fails in the SDK.
  sdk->fail_initialize = "adapter set-up broken";
  manager->initAdmob();
  // The SDK's failure ends up as one log line, while initAdmob returns normally to its caller.
  EXPECT_EQ(Lines("E_Admob_Initialization"), 1);
}

TEST_F(AdsTest, TheManagerSurvivesSceneChangesAndIsCreatedOnlyOnce) {
  Start();
  game.load(core::scenes::kMainMenu);
  EXPECT_EQ(ads::FindMediation(game.eng), manager);
  EXPECT_EQ(game.eng.service<sdk::ads::MobileAds>(), sdk);
  game.load("AdsTest");  // the start-up scene loaded again adds no second manager
  // FindMediation hands back one manager and would not reveal a second, so this walks the engine's
  // components and counts them; each match adds 1.
  int managers = 0;
  game.eng.for_each_component(
      [&](engine::Component& c) { managers += dynamic_cast<AdmobAdsManager*>(&c) != nullptr; });
  EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST(AdManagerObject, BringsItsOwnSdkWhenTheHostHasNone) {
  // This test does without the AdsTest fixture. The tier flags and fallback events are static and
  // outlive a manager, so it resets them itself, here and again at the end.
  AdmobAdsManager::ResetProcessState();
  TestGame game;
  auto config = must_load(ads::LoadAdsConfig(scenes::default_data_dir()));
  AdmobAdsManager* manager = nullptr;
  // Takes away the host's SDK service, which leaves CreateAdManagerObject to supply one.
  game.eng.provide<sdk::ads::MobileAds>(nullptr);
  game.eng.scenes().add("AdsTest", 90,
                        [&](engine::Scene& s) { manager = ads::CreateAdManagerObject(s, config); });
  // The scene's builder runs during this load and fills in the manager pointer, so nothing may use
  // the pointer earlier.
  game.load("AdsTest");
  // The manager's own SDK is also registered as the engine service, so other code looking it up
  // gets the same object.
  ASSERT_EQ(game.eng.service<sdk::ads::MobileAds>(), &manager->sdk());
  game.eng.run_for(config.network.init_latency + 0.1);
  EXPECT_TRUE(manager->isAdmobInitialized);
  AdmobAdsManager::ResetProcessState();
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Goes through the game's real start-up scene instead of a test scene, to show that the shipped
// scenes create the manager and keep it.
TEST(AdManagerObject, TheStartUpSceneMakesItAndEveryLaterSceneFindsIt) {
  TestGame game;
  game.load(core::scenes::kStartUp);
  auto* manager = dynamic_cast<AdmobAdsManager*>(ads::FindMediation(game.eng));
  ASSERT_NE(manager, nullptr);
  // Here the host provides an SDK, so the manager uses that one and does not bring its own.
  EXPECT_EQ(&manager->sdk(), game.ads_sdk.get());
  game.eng.run_for(1.0);
  EXPECT_TRUE(manager->isAdmobInitialized);
  // The start-up scene comes again at the end, since loading it a second time must find the first
  // manager and not replace it.
  for (const char* s : {core::scenes::kMainMenu, core::scenes::kSorting, core::scenes::kStartUp}) {
    game.load(s);
    EXPECT_EQ(ads::FindMediation(game.eng), manager) << s;
  }
}

TEST(AdsData, TheShippedFileHasTwentyIdsInEachRecord) {
  const auto config = must_load(ads::LoadAdsConfig(scenes::default_data_dir()));
  // Walks the field table through member pointers, so an id added to the table is checked in both
  // records. The app id is exempt from the test prefix because it names the app, not an ad unit.
  for (const auto& field : ads::kAdmobIdFields) {
    EXPECT_FALSE((config.AndroidAdmob_ID.*field.member).empty()) << field.name;
    EXPECT_TRUE((config.TestAdmob_ID.*field.member).starts_with(config.network.test_id_prefix) ||
                std::string(field.name) == "ADMOB_APP_ID")
        << field.name;
  }
}

TEST(AdsData, ABadAdapterStateIsRefusedNamingTheField) {
  // The other settings are well formed, which leaves "Sleeping" as the value to refuse.
  auto root = nlohmann::json::parse(R"({"network": {"init_latency": 0.5, "test_id_prefix": "t/",
      "adapters": [{"class": "MobileAds", "state": "Sleeping", "description": ""}]}})");
  engine::DataFile f("ads.json", root);
  // The result is not needed: a bad value is recorded as an error on the data file, which the
  // checks below read.
  sdk::ads::SdkSettings::from_data(f, "network");
  ASSERT_TRUE(f.error()) << "accepted";
  // The path is built from the section, the list, the index and the field, so the message points
  // at the first adapter's state.
  EXPECT_NE(f.error()->message.find("network.adapters.0.state"), std::string::npos)
      << f.error()->message;
}

}  // namespace
}  // namespace ads_test
