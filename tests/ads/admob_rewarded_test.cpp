// Rewarded video and rewarded interstitial: who gets paid, when, and how often.
#include "ads_fixture.h"
#include "placements/rewarded_loading_ads.h"

namespace ads_test {
namespace {

using ads::AdLoadingStatus;
using M = AdmobAdsManager;

// Tests when rewarded ads pay. A show stores the caller's action in the static NotifyReward, even
// when there is nothing to present. A rewarded video runs that action once it is watched to its
// end, whereas a rewarded interstitial runs it after any dismissal. Counter supplies an action
// that counts its calls, and Frames lets the engine deliver pending ad events before the count is
// read.
class Rewarded : public AdsTest {
 protected:
  void LoadVideo() {
    manager->LoadRewardedVideo();
    Answer();
  }
  // The action holds n by reference, and the manager keeps it after the show. The counter must
  // therefore outlive whatever could still run the action.
  ads::RewardUserDelegate Counter(int& n) {
    return [&n] { ++n; };
  }
  // Events of the ad reach the manager while the engine steps, so step before checking payment or
  // log lines after a close.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) game.eng.step();
  }
};

TEST_F(Rewarded, HighFailsMediumShowsAndItsCloseAsksHighAtOnce) {
  Start();
  Script(&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, Outcome::NoFill);
  manager->LoadRewardedVideo();
  Run(2 * kLatency + 0.1);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  EXPECT_TRUE(M::RewardVideo_Medium_Ecpm);
  int paid = 0;
  manager->ShowRewardedVideo(Counter(paid));
  EXPECT_EQ(Lines("QZ >> Admob:rad:ShowCall_M_Ecpm"), 1);
  EXPECT_EQ(sdk->screen_ad()->unit_id, Ids().ADMOB_REWARDED_AD_ID_Medium_ECPM);
  // Leaves only what the close asks for. That has to be the high unit alone, although the ad came
  // from medium.
  sdk->network().clear_requests();
  ASSERT_TRUE(sdk->watch_to_end());
  Frames();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Lines("QZ >> give reward to user after watching rAd_M_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:rad:Closed"), 1);
  EXPECT_TRUE(M::RewardVideo_High_ECPM);
  EXPECT_EQ(sdk->network().requested_units(),
            std::vector<std::string>{Ids().ADMOB_REWARDED_AD_ID_High_ECPM});
  // The close has already sent its request, so the status is Loading rather than NotLoaded.
  EXPECT_EQ(M::rAdStatus, AdLoadingStatus::Loading);
}

TEST_F(Rewarded, AllThreeTiersFailReplacesTheLowObjectAndWaits) {
  Start();
  for (auto id :
       {&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
        &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM})
    Script(id, Outcome::NoFill);
  const auto* low = manager->rewardBasedVideoLowEcpm.get();
  manager->LoadRewardedVideo();
  Run(4 * kLatency);
  EXPECT_EQ(LinesStartingWith("QZ >> Admob:rad:NoInventory_"), 3);
  // The last failure swaps in a new low object. The high object stays the same one, which another
  // test here relies on.
  EXPECT_NE(manager->rewardBasedVideoLowEcpm.get(), low);
  EXPECT_TRUE(M::RewardVideo_High_ECPM);
  EXPECT_EQ(M::rAdStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(TotalRequests(), 3 + 3);  // with the three start-up requests
}

TEST_F(Rewarded, OnlyTheActionOfTheLatestShowCallIsPaid) {
  Start();
  LoadVideo();
  int first = 0, second = 0;
  manager->ShowRewardedVideo(Counter(first));
  // The video keeps playing and isn't presented twice. Its reward now belongs to the second
  // caller, and the first gets nothing.
  manager->ShowRewardedVideo(Counter(second));  // already on screen: replaces the action only
  sdk->watch_to_end();
  Frames();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Rewarded, AVideoWatchedToItsEndPaysOnceEvenAfterItsObjectWasLoadedAgain) {
  Start();
  // High fails first; after all tiers the same high object is asked again and fills.
  for (auto id :
       {&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
        &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM})
    Script(id, Outcome::NoFill);
  manager->LoadRewardedVideo();
  Run(4 * kLatency);
  const auto* high = manager->rewardBasedVideoHighEcpm.get();
  LoadVideo();
  // Reuse of the object is the point of this test: handlers subscribed once per load would pay
  // twice for a single video.
  ASSERT_EQ(manager->rewardBasedVideoHighEcpm.get(), high);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  int paid = 0;
  manager->ShowRewardedVideo(Counter(paid));
  sdk->watch_to_end();
  Frames();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Lines("QZ >> Admob:rad:Loaded_H_Ecpm"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:rad:Closed_H_Ecpm"), 1);
}

TEST_F(Rewarded, AVideoClosedEarlyPaysNothing) {
  Start();
  LoadVideo();
  int paid = 0;
  manager->ShowRewardedVideo(Counter(paid));
  // Shorter than the configured length of a rewarded video, so the ad is still up and the reward
  // unearned.
  Run(5);  // part of the way
  ASSERT_TRUE(sdk->screen_ad());
  EXPECT_FALSE(sdk->screen_ad()->watched_to_end);
  sdk->close();
  Frames();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Lines("QZ >> Admob:rad:Closed_H_Ecpm"), 1);
}

TEST_F(Rewarded, AVideoWatchedThroughPaysAtItsEndAndWaitsForTheClose) {
  Start();
  LoadVideo();
  int paid = 0;
  manager->ShowRewardedVideo(Counter(paid));
  Run(config.network.durations.rewarded + 0.2);
  // Payment comes at the end of the video, with the ad still on screen. The close that follows
  // must not pay again, so the count stays at 1.
  EXPECT_EQ(paid, 1);
  ASSERT_TRUE(sdk->screen_ad());
  EXPECT_TRUE(sdk->screen_ad()->watched_to_end);
  sdk->close();
  Frames();
  EXPECT_EQ(paid, 1);
}

TEST_F(Rewarded, AShowWithNoVideoShowsNothingButTakesTheNewAction) {
  Start();
  int paid = 0;
  manager->ShowRewardedVideo(Counter(paid));
  EXPECT_EQ(Lines("QZ >> Admob:rad:ShowCall"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:rad:WillDisplay"), 0);
  EXPECT_FALSE(sdk->screen_ad());
  ASSERT_TRUE(M::NotifyReward);
  // Runs the stored action by hand to prove that it was replaced even though no ad appeared.
  M::NotifyReward();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(TotalRequests(), 3);  // a show never asks
}

// At namespace scope so that the captureless hook can return its address. The test sets it back to
// 1.2 before use.
float rewarded_panel = 1.2f;

TEST_F(Rewarded, TheLoadingPanelIsHurriedWhenAVideoArrives) {
  rewarded_panel = 1.2f;
  ads::WaitingPanels::rewarded_loading = [] { return &rewarded_panel; };
  Start();
  Script(&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, Outcome::NoFill);
  manager->LoadRewardedVideo();
  Answer();
  EXPECT_EQ(rewarded_panel, 1.2f);  // a failure does not
  // The first answer was the high tier's failure. This one is the medium tier's fill, which raises
  // the panel's value to 5.0.
  Answer();
  EXPECT_EQ(rewarded_panel, 5.0f);
}

TEST_F(Rewarded, AButtonTestHookPaysTheManagersOwnAction) {
  Start();
  LoadVideo();
  // Takes no action from the caller. The manager supplies one of its own, which writes the line
  // checked below.
  manager->ShowRewardedVideoBtnEvent();
  sdk->watch_to_end();
  Frames();
  EXPECT_EQ(Lines("Reward Successfully Given!"), 1);
}

// Rewarded interstitial.

TEST_F(Rewarded, ADismissedRewardedInterstitialPaysAfterItsDismissAction) {
  Start();
  manager->LoadRewardedInterstitial();
  Answer();
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());
  EXPECT_EQ(Lines("QZ >> Admob:riad:Loaded"), 1);
  int paid = 0;
  manager->ShowRewardedInterstitialAd(Counter(paid));
  Frames();
  EXPECT_EQ(Lines("Rewarded interstitial ad has presented."), 1);
  EXPECT_EQ(Lines("QZ >> Admob:riad:Displayed"), 1);
  // The ad counts as used up once it is presented, while it is still on screen.
  EXPECT_FALSE(manager->rewardedInterstitialLoaded);
  sdk->close();  // early: no reward was earned
  Frames();
  // Paid despite the early close. This is the difference from the rewarded video, which pays
  // nothing then.
  EXPECT_EQ(paid, 1);
  // The reward comes after the dismiss action and after the new request it made.
  const auto lines = game.log.lines();
  const int reward = IndexOf("QZ >> give reward to user after watching riAd");
  ASSERT_GE(reward, 0);
  EXPECT_LT(IndexOf("QZ >> Admob:riad:Closed"), reward);
  EXPECT_EQ(Lines("QZ >> Admob:riad:LoadRequest"), 2);
  // Searches from the back for the last request line. The base() of a reverse iterator points one
  // past the element found, so a line at index 7 gives 8, and subtracting 1 returns to 7.
  const auto second_request =
      std::find(lines.rbegin(), lines.rend(), "QZ >> Admob:riad:LoadRequest").base() - 1;
  EXPECT_LT(second_request - lines.begin(), reward);
}

TEST_F(Rewarded, AFailedRewardedInterstitialLoadLetsALaterRequestGoOut) {
  Start();
  Script(&AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID, Outcome::NoFill);
  manager->LoadRewardedInterstitial();
  Answer();
  // A status left at Loading after a failure would make the guard refuse the next request, and the
  // format could never load again.
  EXPECT_NE(M::riAdStatus, AdLoadingStatus::Loading);
  EXPECT_FALSE(manager->IsRewardedInterstitialAdReady());
  manager->LoadRewardedInterstitial();
  EXPECT_EQ(Requests(&AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID), 2);
  Answer();
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());
}

TEST_F(Rewarded, ARefusedRewardedInterstitialRequestSaysWhy) {
  Start();
  manager->LoadRewardedInterstitial();
  manager->LoadRewardedInterstitial();  // still loading
  EXPECT_EQ(Lines("QZ >> Returning from Loading Rewarded Interstitial"), 1);
  // False here means that a request is still under way. The second refusal below logs True, since
  // by then an ad is loaded, and neither refusal sends a request.
  EXPECT_EQ(Lines("QZ >> The Value of IsRewardedInterstitialAdReady is: False"), 1);
  Answer();
  manager->LoadRewardedInterstitial();  // loaded
  EXPECT_EQ(Lines("QZ >> The Value of IsRewardedInterstitialAdReady is: True"), 1);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID), 1);
}

TEST_F(Rewarded, ARewardedInterstitialShowWithoutAnAdTakesTheActionOnly) {
  Create();  // not even initialised: this show checks nothing
  int paid = 0;
  manager->ShowRewardedInterstitialAd(Counter(paid));
  EXPECT_EQ(Lines("QZ >> Admob:riad:ShowCall"), 1);
  EXPECT_EQ(Lines("QZ >> Admob:riad:WillDisplay"), 0);
  // The action is stored before the manager looks for an ad, or regardless of it, so it is set
  // even without initialisation.
  EXPECT_TRUE(M::NotifyReward);
  EXPECT_FALSE(sdk->screen_ad());
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Uses the real panel component instead of a plain float, and sets no hook by hand. The panel's
// own request must lead back to the panel when the video arrives.
TEST_F(AdsTest, TheRealRewardedLoadingPanelIsHurriedWhenItsVideoArrives) {
  Start();
  auto& panel = game.eng.scenes().active()->create("RewardedLoadingAds");
  auto& loading = panel.add<placements::RewardedLoadingAds>();
  game.eng.step();  // the panel wakes, finds no video and asks for one
  // The panel must have registered itself in its static pointer during that first step.
  ASSERT_EQ(placements::RewardedLoadingAds::ins, &loading);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM), 1);
  EXPECT_FLOAT_EQ(loading.Loading_Time, placements::WaitingPanel::kStartSpeed);
  Answer();
  EXPECT_FLOAT_EQ(loading.Loading_Time, placements::WaitingPanel::kLoadedSpeed);
}

}  // namespace
}  // namespace ads_test
