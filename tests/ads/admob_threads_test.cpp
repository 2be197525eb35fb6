// The SDK running free on its own thread, as a real one does: every notification lands on the
// main thread through the queue, so the manager's state is never touched from two threads (the
// thread sanitizer build checks it).
#include <thread>

#include "ads_fixture.h"

namespace ads_test {
namespace {

using M = AdmobAdsManager;

// Frames until `done` holds, bounded: the SDK's thread answers whenever it gets there.
template <class Done>
bool FramesUntil(engine::Engine& eng, Done done, int limit = 20000) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    eng.step();
    std::this_thread::yield();
  }
  return done();
}

TEST_F(AdsTest, AFreeRunningSdkThreadHandsEveryAnswerToTheMainThread) {
  config.network.default_unit.latency = 0;
  config.network.init_latency = 0;
  Create();
  sdk->set_lockstep(false);
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return manager->isAdmobInitialized; }));
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return manager->IsSmallBannerReady(); }));
  manager->LoadInterstitial();
  manager->LoadRewardedVideo();
  manager->LoadRewardedInterstitial();
  manager->LoadSmallAdaptiveBanner();
  ASSERT_TRUE(FramesUntil(game.eng, [&] {
    return manager->IsInterstitialAdReady() && manager->IsRewardedAdReady() &&
           manager->IsRewardedInterstitialAdReady() && manager->IsSmallAdaptiveBannerReady() &&
           manager->IsAdAvailable();
  }));
  int paid = 0;
  manager->ShowRewardedVideo([&paid] { ++paid; });
  sdk->watch_to_end();
  ASSERT_TRUE(FramesUntil(
      game.eng, [&] { return paid == 1 && M::rAdStatus != ads::AdLoadingStatus::NotLoaded; }));
  manager->ShowRewardedInterstitialAd([&paid] { ++paid; });
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return sdk->screen_ad().has_value(); }));
  sdk->close();
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return paid == 2; }));
  manager->ShowAdIfAvailable();
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return manager->isShowingAd; }));
  sdk->close();
  ASSERT_TRUE(FramesUntil(game.eng, [&] { return !manager->isShowingAd; }));
}

TEST_F(AdsTest, NotificationsArriveOnTheSdkThreadAndActionsRunOnTheMain) {
  Start();
  std::atomic<bool> on_sdk_thread{false};
  auto ad = sdk->NewInterstitialAd(Ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
  const auto main = std::this_thread::get_id();
  bool ran_on_main = false;
  ad->OnAdLoaded += [&] {
    on_sdk_thread = std::this_thread::get_id() != main;
    sdk->ExecuteInUpdate([&] { ran_on_main = std::this_thread::get_id() == main; });
  };
  ad->LoadAd({});
  Run(kLatency - 0.05);
  EXPECT_FALSE(on_sdk_thread);
  Run(0.1);
  EXPECT_TRUE(on_sdk_thread);
  game.eng.step();
  EXPECT_TRUE(ran_on_main);
}

}  // namespace
}  // namespace ads_test
