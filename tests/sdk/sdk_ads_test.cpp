// The stand-in SDK's ad objects as a front end and the game see them: loads answered after
// their latency on the SDK's thread, a full-screen ad that stays until closed, rewards only for
// an ad watched to its end, and banners that say where they are.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/fakes.h"
#include "engine/main_queue.h"
#include "sdk/ads/mobile_ads.h"

namespace {

using sdk::ads::AdPosition;
using sdk::ads::AdSize;
using sdk::ads::FullScreenAd;
using sdk::ads::MobileAds;
using sdk::ads::Outcome;

// Takes ad objects through load, show and close, and checks which events come back and how often.
// Time moves only when a test calls advance, which takes seconds: kLatency lets a pending load be
// answered, and 0 delivers events already due. The events run on another thread, hence the atomic
// counters, and the tests read them right after advance returns. The fixture's settings fix the
// latency and the ad lengths that the expected numbers rest on.
constexpr double kLatency = 1.0;

struct SdkAds : ::testing::Test {
  static sdk::ads::SdkSettings Settings() {
    sdk::ads::SdkSettings s;
    s.default_unit = {true, kLatency, 0};
    // The rewarded length is the threshold for the watch cases below; the interstitial length is
    // the most seconds_watched can reach in the test that leaves one open.
    s.durations.rewarded = 10;
    s.durations.interstitial = 5;
    return s;
  }
  // The queue and the network must be declared before ads, whose constructor takes them; members
  // are built in this order and destroyed in reverse.
  engine::MainQueue queue;
  engine::FakeNetwork network;
  MobileAds ads{queue, network, Settings()};
};

TEST_F(SdkAds, InitialisationReportsTheAdapterMapOnTheSdkThread) {
  std::atomic<bool> done{false};
  std::atomic<bool> elsewhere{false};
  std::string name;
  const auto main = std::this_thread::get_id();
  ads.Initialize([&](const sdk::ads::InitializationStatus& s) {
    // The thread is compared inside the callback, the only place where the SDK's thread can be
    // seen. The plain string name is written before done is set and read after done is checked, so
    // the two threads do not race on it.
    elsewhere = std::this_thread::get_id() != main;
    name = s.adapters.at(0).first;
    done = true;
  });
  ads.advance(ads.settings().init_latency);
  ASSERT_TRUE(done);
  EXPECT_TRUE(elsewhere);
  EXPECT_NE(name.find("MobileAds"), std::string::npos);
}

TEST_F(SdkAds, AFullScreenAdStaysOnScreenUntilClosedAndIsUsedOnce) {
  auto ad = ads.NewInterstitialAd("unit/1");
  std::atomic<int> loaded{0}, opened{0}, closed{0}, refused{0};
  ad->OnAdLoaded += [&] { ++loaded; };
  ad->OnAdOpening += [&] { ++opened; };
  ad->OnAdClosed += [&] { ++closed; };
  ad->OnAdFailedToShow += [&](const sdk::ads::AdError&) { ++refused; };
  // This Show is refused, but the refusal arrives as an event, so it is counted after the advance
  // below.
  ad->Show();  // not loaded yet
  ad->LoadAd({});
  ads.advance(kLatency);
  EXPECT_EQ(refused, 1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  ads.advance(0);
  EXPECT_EQ(opened, 1);
  // Showing uses the ad up: it no longer counts as loaded although it is still on screen.
  EXPECT_FALSE(ad->IsLoaded());
  // Sixty seconds pass and the ad stays up, while seconds_watched stops at the interstitial's 5.
  ads.advance(60);
  auto up = ads.screen_ad();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->unit_id, "unit/1");
  EXPECT_EQ(up->kind, FullScreenAd::Kind::Interstitial);
  EXPECT_EQ(up->seconds_watched, 5);
  EXPECT_TRUE(ads.close());
  ads.advance(0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.screen_ad());
  // With nothing on screen, close reports false.
  EXPECT_FALSE(ads.close());
}

TEST_F(SdkAds, OnlyOneFullScreenAdAtATime) {
  auto a = ads.NewInterstitialAd("unit/a");
  auto b = ads.NewRewardedAd("unit/b");
  std::atomic<int> refused{0};
  b->OnAdFailedToShow += [&](const sdk::ads::AdError&) { ++refused; };
  a->LoadAd({});
  b->LoadAd({});
  ads.advance(kLatency);
  a->Show();
  // Both ads are loaded, so b is refused only because a holds the screen, and a is left in place.
  b->Show();
  ads.advance(0);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(ads.screen_ad()->unit_id, "unit/a");
}

struct WatchCase {
  const char* name;
  // Seconds that pass before the ad is ended, measured against the 10 of a rewarded ad.
  double watched_for;
  bool close_early;  // else watch_to_end
  int rewards;
};

class SdkRewarded : public SdkAds, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(SdkRewarded, PaysOnlyForAVideoWatchedToItsEnd) {
  auto ad = ads.NewRewardedAd("unit/r");
  std::atomic<int> rewards{0}, closed{0};
  ad->OnUserEarnedReward += [&](const sdk::ads::Reward&) { ++rewards; };
  ad->OnAdClosed += [&] { ++closed; };
  ad->LoadAd({});
  ads.advance(kLatency);
  ad->Show();
  ads.advance(GetParam().watched_for);
  if (GetParam().close_early)
    ads.close();
  else
    ads.watch_to_end();
  ads.advance(0);
  EXPECT_EQ(rewards, GetParam().rewards);
  // Both ways of ending the ad close it exactly once, so watch_to_end needs no close after it.
  EXPECT_EQ(closed, 1);
}

// The reward turns on reaching 10 seconds: closing at 9.9 pays nothing, closing at 10.0 pays once.
// Skipping to the end at 2 also pays, and at 12, with the video already over, it still pays once
// and not twice.
INSTANTIATE_TEST_SUITE_P(Cases, SdkRewarded,
                         ::testing::Values(WatchCase{"ClosedAtOnce", 0, true, 0},
                                           WatchCase{"ClosedJustBeforeTheEnd", 9.9, true, 0},
                                           WatchCase{"WatchedThroughThenClosed", 10.0, true, 1},
                                           WatchCase{"SkippedToTheEnd", 2, false, 1},
                                           WatchCase{"WatchedThroughThenSkipped", 12, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkAds, TheStaticLoadsDeliverLoadedAdsOrTheError) {
  // The scripted outcome is used up by one load: the first of the two requests below fails and the
  // second gets an ad.
  ads.network().script("unit/open", Outcome::NoFill);
  std::atomic<int> failed{0};
  std::shared_ptr<sdk::ads::AppOpenAd> open;
  auto record = [&](std::shared_ptr<sdk::ads::AppOpenAd> ad,
                    std::optional<sdk::ads::LoadAdError> e) {
    // The callback gets either an error or an ad, so testing the error is enough to tell which.
    if (e)
      ++failed;
    else
      open = std::move(ad);
  };
  ads.LoadAppOpenAd("unit/open", sdk::ads::ScreenOrientation::LandscapeLeft, {}, record);
  ads.LoadAppOpenAd("unit/open", sdk::ads::ScreenOrientation::LandscapeLeft, {}, record);
  ads.advance(kLatency);
  EXPECT_EQ(failed, 1);
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->IsLoaded());

  std::shared_ptr<sdk::ads::RewardedInterstitialAd> ri;
  ads.LoadRewardedInterstitialAd("unit/ri", {}, [&](auto ad, auto) { ri = std::move(ad); });
  ads.advance(kLatency);
  ASSERT_TRUE(ri);
  std::atomic<int> earned{0}, dismissed{0};
  ri->OnAdDidDismissFullScreenContent += [&] { ++dismissed; };
  ri->Show([&](const sdk::ads::Reward&) { ++earned; });
  // No advance is needed after Show: the ad is on screen as soon as the call returns.
  ads.watch_to_end();
  ads.advance(0);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(dismissed, 1);
}

TEST_F(SdkAds, RequestsFailWhileTheDeviceIsOffline) {
  network.state = engine::Reachability::None;
  auto ad = ads.NewInterstitialAd("unit/1");
  std::string why;
  ad->OnAdFailedToLoad += [&](const sdk::ads::LoadAdError& e) { why = e.message; };
  ad->LoadAd({});
  ads.advance(kLatency);
  EXPECT_EQ(why, "No network connection.");
}

TEST_F(SdkAds, BannersSayWhetherAndWhereTheyAreShown) {
  auto b = ads.NewBannerView("unit/b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  std::atomic<int> paid{0};
  b->OnPaidEvent += [&](const sdk::ads::AdValue&) { ++paid; };
  b->LoadAd({});
  // Hiding does not stop the load. The request is still answered by the advance below, so the
  // later Show needs no new one.
  b->Hide();
  EXPECT_TRUE(ads.shown_banners().empty());
  ads.advance(kLatency);
  EXPECT_EQ(paid, 0);  // no impression while hidden
  b->Show();
  b->SetPosition(AdPosition::Bottom);
  ads.advance(0);
  // The impression is paid once, when the loaded banner is first shown; changing its position adds
  // no second one.
  EXPECT_EQ(paid, 1);
  auto shown = ads.shown_banners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].position, AdPosition::Bottom);
  EXPECT_EQ(shown[0].size.height, 250);
  EXPECT_TRUE(shown[0].loaded);
  b->Destroy();
  EXPECT_TRUE(ads.shown_banners().empty());
}

TEST_F(SdkAds, AnAdaptiveBannerFillsTheWidthWithAHeightThatFollowsIt) {
  auto s = AdSize::AnchoredAdaptive(sdk::ads::ScreenOrientation::Portrait, 360);
  EXPECT_EQ(s.width, 360);
  EXPECT_EQ(s.height, 60);
  // The height is not strictly proportional: at the 360 to 60 ratio a width of 200 would give
  // about 33, yet 50 is expected.
  EXPECT_EQ(AdSize::AnchoredAdaptive(sdk::ads::ScreenOrientation::Portrait, 200).height, 50);
}

TEST_F(SdkAds, ADestroyedObjectHearsNothingMore) {
  auto ad = ads.NewInterstitialAd("unit/1");
  std::atomic<int> loaded{0};
  ad->OnAdLoaded += [&] { ++loaded; };
  ad->LoadAd({});
  // Destroyed while its load is still pending; the advance then passes the moment the answer was
  // due, and no event may arrive.
  ad->Destroy();
  ads.advance(kLatency);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
