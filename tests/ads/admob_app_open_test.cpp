// The app-open ad: four hours of availability, one on screen at a time, and its own tier steps.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using M = AdmobAdsManager;
// Tests how the manager loads, shows and expires its app-open ad. The first request goes out
// during start-up, so outcomes for a failing tier are set between Create and the run that finishes
// initialisation. Each failed load or failed presentation at the high tier moves the static tier
// flags on and sends the next request, while the loaded ad sits in one of three slots, App_Open1
// to App_Open3. The age tests then move the game clock by hand against the recorded load time.
constexpr std::int64_t kHourMs = 60 * 60 * 1000;

class AppOpen : public AdsTest {
 protected:
  // Sets the clock before Start so that the load is stamped from a known time. A failed ASSERT
  // here leaves only this helper, and the calling test carries on.
  void LoadedAt(std::int64_t now_ms) {
    game.clock.now_ms = now_ms;
    Start();
    Answer();
    ASSERT_TRUE(manager->App_Open1);
  }
};

struct AgeCase {
  std::int64_t age_ms;
  bool available;
};

class AppOpenAge : public AppOpen, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AppOpenAge, IsAvailableForLessThanFourHoursAfterItsLoad) {
  const std::int64_t t0 = game.clock.now_ms;
  LoadedAt(t0);
  // The age counts from the recorded load time, not from t0, so time spent starting up can't shift
  // the boundary. Four hours is 14,400,000 ms: at 14,399,999 the ad is still available, at
  // 14,400,000 it is not.
  game.clock.now_ms = manager->loadTime + GetParam().age_ms;
  EXPECT_EQ(manager->IsAdAvailable(), GetParam().available);
  // Without this the start-up requests would be counted too. What remains is the reload's own
  // request: none while the ad is fresh, one once it has expired.
  sdk->network().clear_requests();
  manager->LoadAppOpenAd();
  EXPECT_EQ(TotalRequests(), GetParam().available ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(AroundFourHours, AppOpenAge,
                         ::testing::Values(AgeCase{0, true}, AgeCase{4 * kHourMs - 1, true},
                                           AgeCase{4 * kHourMs, false}),
                         [](const auto& info) { return std::to_string(info.param.age_ms) + "ms"; });

TEST_F(AppOpen, AnAdOnScreenIsNotShownAgain) {
  LoadedAt(game.clock.now_ms);
  manager->ShowAdIfAvailable();
  ASSERT_TRUE(sdk->screen_ad());
  game.eng.run_for(0.1);
  EXPECT_TRUE(manager->isShowingAd);
  EXPECT_EQ(Lines("Displayed app open ad"), 1);
  EXPECT_EQ(Lines("Recorded ad impression"), 1);
  manager->ShowAdIfAvailable();
  game.eng.run_for(0.1);
  // The second show must stop in the manager. Had it reached the SDK, the ad would have been
  // refused with this line, as happens when an interstitial holds the screen.
  EXPECT_EQ(Lines("Failed to present the ad (reason: Another full-screen ad is already showing.)"),
            0);
  sdk->close();
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("Closed app open ad"), 1);
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_FALSE(manager->App_Open1 || manager->App_Open2 || manager->App_Open3);
  Answer();
  EXPECT_EQ(Requests(&AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM), 1);  // nothing asked after it
}

TEST_F(AppOpen, HighFailsMediumIsHeldShownAndTheTierStaysAfterwards) {
  Create();
  sdk->network().script(manager->AndroidAdmob_ID.ADMOB_APP_OPEN_AD_ID_High_ECPM, Outcome::NoFill);
  Run(kInitLatency + 0.1);
  // One latency for the high tier's failure and one for the medium tier's answer, with a little
  // slack.
  Run(2 * kLatency + 0.1);
  EXPECT_EQ(Lines("App open ad failed to load HighEcpmAd"), 1);
  EXPECT_EQ(Lines("App open ad loaded with response : "), 1);
  EXPECT_TRUE(M::AppOpen_Medium);
  ASSERT_TRUE(manager->App_Open2);
  manager->ShowAdIfAvailable();
  ASSERT_TRUE(sdk->screen_ad());
  EXPECT_EQ(sdk->screen_ad()->unit_id, Ids().ADMOB_APP_OPEN_AD_ID_Medium_ECPM);
  sdk->close();
  game.eng.run_for(0.1);
  // Closing doesn't return this format to the high tier, unlike the plain interstitial.
  EXPECT_TRUE(M::AppOpen_Medium);
  EXPECT_FALSE(manager->IsAdAvailable());
}

TEST_F(AppOpen, AllThreeTiersFailAndNothingIsShown) {
  Create();
  for (auto id :
       {&AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM, &AdmobId::ADMOB_APP_OPEN_AD_ID_Medium_ECPM,
        &AdmobId::ADMOB_APP_OPEN_AD_ID_Low_ECPM})
    sdk->network().set_fill(manager->AndroidAdmob_ID.*id, false);
  Run(kInitLatency + 0.1);
  Run(4 * kLatency);
  EXPECT_EQ(LinesStartingWith("App open ad failed to load "), 3);
  EXPECT_TRUE(M::AppOpen_Low);
  manager->ShowAdIfAvailable();
  EXPECT_FALSE(sdk->screen_ad());
  // More time passes to prove that the low tier's failure ends the chain: nothing asks again by
  // itself.
  Run(3 * kLatency);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_APP_OPEN_AD_ID_Low_ECPM), 1);
}

TEST_F(AppOpen, AFailedPresentationDropsTheAdAndAsksTheNextTier) {
  LoadedAt(game.clock.now_ms);
  manager->LoadInterstitial();
  Answer();
  manager->ShowInterstitial();  // takes the screen first
  manager->ShowAdIfAvailable();
  game.eng.run_for(0.1);
  EXPECT_EQ(Lines("Failed to present the ad (reason: Another full-screen ad is already showing.)"),
            1);
  EXPECT_FALSE(manager->App_Open1);
  EXPECT_TRUE(M::AppOpen_Medium);
  EXPECT_EQ(Requests(&AdmobId::ADMOB_APP_OPEN_AD_ID_Medium_ECPM), 1);
}

}  // namespace
}  // namespace ads_test
