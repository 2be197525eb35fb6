// The interstitial and the video interstitial: shows, closes, the ad-break speed-up and the
// load guard.
#include "ads_fixture.h"
#include "core/keys.h"

namespace ads_test {
namespace {

using ads::AdLoadingStatus;
using ads::Tier;
using M = AdmobAdsManager;

// Adds a load that ends on the medium tier, for the interstitial or the video interstitial, and a
// look at which unit is on screen.
class Interstitials : public AdsTest {
 protected:
  // High fails, medium loads.
  void LoadFromMedium(std::string AdmobId::*high, void (M::*load)()) {
    Start();
    Script(high, Outcome::NoFill);
    (manager->*load)();
    // Two answers come one after the other, high's failure and then medium's load, so the wait is
    // two latencies and a margin.
    Run(2 * kLatency + 0.1);
  }
  std::string OnScreen() const {
    auto ad = sdk->screen_ad();
    return ad ? ad->unit_id : "";
  }
};

// Follows one interstitial from a medium-tier load through show, display and close, then checks
// that the close put the format back at high and asked for the next ad itself.
TEST_F(Interstitials, ACloseReturnsToHighAndPreloadsTheNextThere) {
  LoadFromMedium(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &M::LoadInterstitial);
  ASSERT_TRUE(manager->IsInterstitialAdReady());
  // Kept for its address, to compare with the object held after the close; it is not dereferenced,
  // as the old object may be gone by then.
  const auto* medium_before = manager->interstitial2.get();
  manager->ShowInterstitial();
  EXPECT_EQ(Lines("QZ >> Admob:iad:ShowCall_M_Ecmp"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:iad:WillDisplay_M_Ecpm"), 1);
  EXPECT_EQ(OnScreen(), Ids().ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("QZ >> Admob:iad:Displayed_M_Ecpm"), 1);
  // The status already drops to NotLoaded at display, while the ad is still on screen, and does
  // not wait for the close.
  EXPECT_EQ(M::iAdStatus, AdLoadingStatus::NotLoaded);
  // It stays on screen until the player closes it.
  Run(30);
  EXPECT_EQ(OnScreen(), Ids().ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  // Taken just before the close, so that one more request afterwards can be put down to the close.
  const int asked = TotalRequests();
  ASSERT_TRUE(sdk->close());
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("QZ >> Admob:iad:Closed_M_Ecpm"), 1);
  EXPECT_EQ(Lines("Admob_iAd_Closed_M_Ecpm"), 1);
  EXPECT_TRUE(M::Interstitial_High);
  EXPECT_NE(manager->interstitial2.get(), medium_before);
  EXPECT_FALSE(manager->IsInterstitialAdReady());
  // The next one is asked for at once, at high, so the next break finds it ready.
  EXPECT_EQ(TotalRequests(), asked + 1);
  // One line is from the first load, whose high tier failed, and the other from the preload after
  // the close.
  EXPECT_EQ(Lines("QZ >> Admob:iad:LoadRequest_H_Ecpm"), 2);
  Answer();
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  EXPECT_EQ(OnScreen(), "") << "preloaded, not shown";
}

// A stored mode and which of the two waiting panels the load should raise from 1.2 to 5.
struct PanelCase {
  int mode;
  bool matching_hurried;
  bool sorting_hurried;
};

class AdBreakSpeedUp : public Interstitials, public ::testing::WithParamInterface<PanelCase> {};

// At namespace scope, so the hooks below can return their addresses without capturing and the
// pointers stay valid after the test body ends.
float matching_panel = 1.2f;
float sorting_panel = 1.2f;

TEST_P(AdBreakSpeedUp, TheCurrentModesPanelIsHurriedOnLoad) {
  // The cases share these variables, so a value raised to 5 by an earlier case must be put back
  // first.
  matching_panel = sorting_panel = 1.2f;
  ads::WaitingPanels::interstitial_matching = [] { return &matching_panel; };
  ads::WaitingPanels::interstitial_sorting = [] { return &sorting_panel; };
  // Stored before the load starts, so the choice of panel sees this case's mode.
  game.store.set(core::keys::Mode, GetParam().mode);
  LoadFromMedium(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &M::LoadInterstitial);
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  EXPECT_EQ(matching_panel, GetParam().matching_hurried ? 5.0f : 1.2f);
  EXPECT_EQ(sorting_panel, GetParam().sorting_hurried ? 5.0f : 1.2f);
}

// Mode 0 hurries the matching panel, mode 1 the sorting panel, and mode 2 stands for a mode with
// neither, where both must stay at 1.2.
INSTANTIATE_TEST_SUITE_P(ByMode, AdBreakSpeedUp,
                         ::testing::Values(PanelCase{0, true, false}, PanelCase{1, false, true},
                                           PanelCase{2, false, false}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(Interstitials, NoLivePanelIsNoTrouble) {
  // Mode 1 uses the sorting hook, so that is the one returning null here. Without the cast the
  // lambda's return type would be std::nullptr_t, not a float pointer.
  ads::WaitingPanels::interstitial_sorting = [] { return static_cast<float*>(nullptr); };
  game.store.set(core::keys::Mode, 1);
  LoadFromMedium(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &M::LoadInterstitial);
  EXPECT_TRUE(manager->IsInterstitialAdReady());
}

// The first call sets the status to Loading, and the next two stop there: one request goes out and
// one medium fallback is registered, not three as with the small banner.
TEST_F(Interstitials, RepeatedLoadsAreStoppedByTheLoadingStatus) {
  Start();
  for (int i = 0; i < 3; ++i) manager->LoadInterstitial();
  EXPECT_EQ(Requests(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM), 1);
  EXPECT_EQ(M::mediumECPM.count(), 1u);
  EXPECT_EQ(M::iAdStatus, AdLoadingStatus::Loading);
  Answer();
  EXPECT_EQ(M::mediumECPM.count(), 0u);  // the loaded high tier withdrew it
  EXPECT_EQ(M::iAdStatus, AdLoadingStatus::Loaded);
}

TEST_F(Interstitials, AShowOfflineSaysSoAndStillShowsTheLoadedAd) {
  Start();
  manager->LoadInterstitial();
  Answer();
  // Dropped after the load has been answered, so a loaded ad is there to show. The offline lines
  // then take the place of the usual ShowCall line.
  game.network.state = engine::Reachability::None;
  manager->ShowInterstitial();
  EXPECT_EQ(Lines("QZ >> Admob:iad:ShowCall:Offline"), 1);
  EXPECT_EQ(Lines("QZ >> Admob_iad_ShowCall_Offline"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:iad:ShowCall_H_Ecpm"), 0);
  EXPECT_EQ(OnScreen(), Ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
}

TEST_F(Interstitials, AShowWithNothingLoadedOnlyLogsTheCall) {
  Start();
  manager->ShowInterstitial();
  manager->ShowVideo();
  EXPECT_EQ(Lines("QZ >> Admob:iad:ShowCall_H_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:vad:ShowCall_H_Ecpm"), 1);
  EXPECT_EQ(LinesStartingWith("QZ >> Admob:iad:WillDisplay"), 0);
  EXPECT_FALSE(sdk->screen_ad());
  // A show with nothing loaded does not start a load either; the caller has to ask for one.
  EXPECT_EQ(Requests(&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM), 0);
}

TEST_F(Interstitials, AnObjectLoadedAgainAfterAFailureReportsOnce) {
  Start();
  for (auto id :
       {&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
        &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM})
    Script(id, Outcome::NoFill);
  manager->LoadInterstitial();
  // Three failures take three latencies; the fourth leaves room for the last to be handled and the
  // format to return to high.
  Run(4 * kLatency);
  ASSERT_TRUE(M::Interstitial_High);
  const auto* high = manager->interstitial.get();
  manager->LoadInterstitial();  // the same high object, asked again
  Answer();
  EXPECT_EQ(manager->interstitial.get(), high);
  // A handler subscribed twice to the reused object would log these lines twice, so a count of one
  // shows that the repeated load added none.
  EXPECT_EQ(Lines("QZ >> Admob:iad:Loaded_H_Ecpm"), 1);
  EXPECT_EQ(Lines("Admob_iAd_Loaded_H_Ecpm"), 1);
}

// Unlike the interstitial, the video interstitial stays on the tier that was shown: after a medium
// ad closes, the next load begins at medium.
TEST_F(Interstitials, TheVideoInterstitialKeepsItsTierAfterAClose) {
  LoadFromMedium(&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &M::LoadVideo);
  ASSERT_TRUE(manager->IsVideoAdReady());
  manager->ShowVideo();
  EXPECT_EQ(Lines("QZ >> Admob:vad:WillDisplay_M_Ecpm"), 1);
  EXPECT_EQ(OnScreen(), Ids().ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
  sdk->close();
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("QZ >> Admob:vad:Displayed"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:vad:Closed"), 1);
  EXPECT_EQ(M::vAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_TRUE(M::Video_Medium_Ecpm);
  // Clears the high and medium requests of the first load, so the list compared below holds what
  // LoadVideo asks for now.
  sdk->network().clear_requests();
  manager->LoadVideo();
  EXPECT_EQ(sdk->network().requested_units(),
            std::vector<std::string>{Ids().ADMOB_VIDEO_AD_ID_MEDIUM_ECPM});
  // The replacement was subscribed when it took over; the load must not subscribe it again.
  Answer();
  // One line for the first medium ad and one for its replacement; a doubled subscription would
  // make it three.
  EXPECT_EQ(Lines("QZ >> Admob:vad:Loaded"), 2);
}

TEST_F(Interstitials, TheVideoInterstitialAsksOnlyLowAfterAllTiersFailed) {
  Start();
  for (auto id : {&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                  &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM})
    Script(id, Outcome::NoFill);
  manager->LoadVideo();
  Run(4 * kLatency);
  EXPECT_EQ(Lines("QZ >> Admob:vad:NoInventory :: Code: 3, Message: No fill., Domain: ads.standin"),
            3);
  EXPECT_EQ(M::vAdStatus, AdLoadingStatus::NoInventory);
  sdk->network().clear_requests();
  // Each scripted failure was used up by the first round, so this request to low is filled. High
  // and medium are not tried again.
  manager->LoadVideo();
  Answer();
  EXPECT_EQ(sdk->network().requested_units(),
            std::vector<std::string>{Ids().ADMOB_VIDEO_AD_ID_LOW_ECPM});
  EXPECT_TRUE(manager->IsVideoAdReady());
}

}  // namespace
}  // namespace ads_test
