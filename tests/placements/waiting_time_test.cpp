// How long the waiting panels hold the player, on the real scenes: a device that can get no ad
// is let go at once, and every count starts at the panel's own speed whatever the ad manager set
// while the panel was hidden.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ads/admob_ads_manager.h"
#include "core/keys.h"
#include "matching/manager.h"
#include "placements/ad_breaks.h"
#include "placements/ads_consent_first_controller.h"
#include "placements/recording_mediation.h"
#include "placements/rewarded_loading_ads.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;
using placements::WaitingPanel;

constexpr const char* kSorting = "3_CapsGamePlaySorting";
constexpr const char* kMatching = "2_CapsGamePlayOpen";

enum class Device { Normal, MemoryGate, Offline, SdkNotStarted, EveryTierFails };
enum class Placement { AdBreak, RewardedOffer, Splash };

struct HeldCase {
  Device device;
  Placement placement;
  bool ad_shown;    // a full-screen ad came on screen
  int paid;         // "SortingLevelIndex" after the player watched what came
  double held_max;  // seconds the panel (or the splash) held the player, at most
  bool no_video;    // the screen said that no video is available
};

std::string Name(const HeldCase& c) {
  const char* device[] = {"normal", "memory gate", "offline", "SDK not started",
                          "every tier fails"};
  const char* placement[] = {"ad break", "rewarded offer", "splash"};
  return std::string(device[static_cast<int>(c.device)]) + " x " +
         placement[static_cast<int>(c.placement)];
}

// Every ad unit answers after this long where a case makes every tier fail: three tiers fail in
// 1.5 s.
constexpr double kFailLatency = 0.5;

// A returning player: the start-up scene makes the ad manager on a device of the given kind
// (the splash is what `splash_seconds` measured), then a sorting level opens.
struct Level {
  TestGame game;
  double splash_seconds = 0;
  bool splash_ad = false;
  explicit Level(Device device) {
    matching::Manager::ResetStatics();
    if (device == Device::MemoryGate) game.memory.mb = 1024;
    if (device == Device::SdkNotStarted)
      game.ads_sdk->set_adapters(
          {{{"ads.standin.MobileAds", {sdk::ads::AdapterState::NotReady, "Timed out"}}}});
    if (device == Device::EveryTierFails) {
      game.ads_sdk->network().set_fill_all(false);
      game.ads_sdk->network().set_latency_all(kFailLatency);
    }
    if (device == Device::Offline) game.network.state = engine::Reachability::None;
    game.eng.store().set(k::ConsentAd, 1);
    game.eng.store().set(k::Mode, 1);  // the mission mode, as the menu stores it
    game.load("StartUp");
    int frames = 0;
    while (game.eng.scenes().active()->name() == "StartUp" && frames < 60 * 30) {
      game.eng.step();
      ++frames;
      splash_ad = splash_ad || game.ads_sdk->screen_ad().has_value();
    }
    splash_seconds = frames * engine::kFixedStep;
    game.ads_sdk->close();  // the splash's app-open ad, where there is one
    game.network.state = engine::Reachability::Lan;
    game.load(kSorting);
    game.eng.run_for(1);
    if (device == Device::Offline) game.network.state = engine::Reachability::None;
  }
  // Runs frames while `panel` covers the board; the seconds it stayed, and whether a full-screen
  // ad came on screen meanwhile or in the frame the panel went.
  std::pair<double, bool> hold(const char* panel) {
    int frames = 0;
    bool ad = false;
    ready_at.reset();
    auto* m = ads::FindMediation(game.eng);
    while (game.obj(panel).active_self() && frames < 60 * 20) {
      if (!ready_at && m && (m->IsInterstitialAdReady() || m->IsRewardedAdReady()))
        ready_at = frames * engine::kFixedStep;
      game.eng.step();
      ++frames;
      ad = ad || game.ads_sdk->screen_ad().has_value();
    }
    ad = ad || game.ads_sdk->screen_ad().has_value();
    return {frames * engine::kFixedStep, ad};
  }
  // When, during the last hold, the awaited ad was first ready.
  std::optional<double> ready_at;
};

TEST(WaitingTime, EachDeviceKindIsHeldOnlyAsLongAsAnAdCanCome) {
  using D = Device;
  using P = Placement;
  // The splash hands over to the menu 2 s after it is clear whether an app-open ad is there.
  const double splash = placements::AdsConsentFirstController::kAdBeforeMenu + 0.1;
  const double waterfall = 3 * kFailLatency + 0.1;
  const HeldCase cases[] = {
      {D::Normal, P::AdBreak, true, 0, 5.0, false},
      {D::Normal, P::RewardedOffer, true, 1, 5.0, false},
      {D::Normal, P::Splash, true, 0, 13.0 + splash, false},
      {D::MemoryGate, P::AdBreak, false, 0, 0.0, false},
      {D::MemoryGate, P::RewardedOffer, false, 0, 0.0, true},
      {D::MemoryGate, P::Splash, false, 0, splash, false},
      {D::Offline, P::AdBreak, false, 0, 0.0, false},
      {D::Offline, P::RewardedOffer, false, 0, 0.0, true},
      {D::Offline, P::Splash, false, 0, splash, false},
      {D::SdkNotStarted, P::AdBreak, false, 0, 0.0, false},
      {D::SdkNotStarted, P::RewardedOffer, false, 0, 0.0, true},
      {D::SdkNotStarted, P::Splash, false, 0, 0.5 + splash, false},
      {D::EveryTierFails, P::AdBreak, false, 0, waterfall, false},
      {D::EveryTierFails, P::RewardedOffer, false, 0, waterfall, true},
      {D::EveryTierFails, P::Splash, false, 0, 0.5 + waterfall + splash, false},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(Name(c));
    Level level(c.device);
    TestGame& game = level.game;
    if (c.placement == Placement::Splash) {
      EXPECT_LE(level.splash_seconds, c.held_max);
      EXPECT_EQ(level.splash_ad, c.ad_shown);
      EXPECT_EQ(game.eng.scenes().active()->name(), kSorting);
      continue;
    }
    const char* panel = "InsterstitialadsBreak";
    if (c.placement == Placement::AdBreak) {
      game.obj(panel).set_active(true);
    } else {
      panel = "RewardedLoadingPanel";
      game.press("SkipLevelBtn");
    }
    auto [held, ad] = level.hold(panel);
    EXPECT_LE(held, c.held_max);
    EXPECT_EQ(ad, c.ad_shown);
    if (level.ready_at) {
      EXPECT_LE(held - *level.ready_at, 0.2) << "the bar ran on past its ad";
    }
    EXPECT_TRUE(game.obj("GridObject").active()) << "the board is back";
    EXPECT_EQ(game.obj("NoVideoMessage").active(), c.no_video);
    if (ad) {
      game.ads_sdk->watch_to_end();
      game.eng.run_for(1);
    }
    EXPECT_EQ(game.key(k::SortingLevelIndex), c.paid);
  }
}

// The issue a player meets: a video arrives while the loading panel is hidden (so the manager
// hurries the hidden panel), the offer that finds it plays it at once, and the offer right after
// that video, which finds none yet, must still get its full count for the next one to arrive.
TEST(WaitingTime, AnOfferJustAfterAVideoGetsTheFullCount) {
  Level level(Device::Normal);
  TestGame& game = level.game;
  // Offers that pay without leaving the level, each once.
  const char* const kDino = "AnimalWatchBtn[1]/Watch";
  const char* const kPanda = "AnimalWatchBtn[2]/Watch";
  const char* const kPenguin = "AnimalWatchBtn[3]/Watch";
  game.press(kDino);  // no video yet: a count, during which one loads
  auto* panel = placements::RewardedLoadingAds::ins;
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->Loading_Time, WaitingPanel::kStartSpeed);
  ASSERT_TRUE(level.hold("RewardedLoadingPanel").second);
  game.ads_sdk->watch_to_end();  // the close asks for the next video
  game.eng.run_for(6);           // it loads while the panel is hidden
  ASSERT_TRUE(ads::FindMediation(game.eng)->IsRewardedAdReady());
  EXPECT_FLOAT_EQ(panel->Loading_Time, WaitingPanel::kLoadedSpeed);

  game.press(kPanda);  // plays the loaded video at once, no count
  ASSERT_TRUE(game.ads_sdk->screen_ad());
  game.ads_sdk->watch_to_end();
  game.eng.step();
  game.press(kPenguin);  // the next video is still on its way
  EXPECT_TRUE(game.obj("RewardedLoadingPanel").active_self());
  EXPECT_FLOAT_EQ(panel->Loading_Time, WaitingPanel::kStartSpeed);
  EXPECT_TRUE(level.hold("RewardedLoadingPanel").second) << "the count lasted until it came";
}

// Every waiting panel, hurried while hidden the way the ad manager does when its ad loads, then
// opened three times with nothing ready: each count starts at the start speed and runs its
// whole 8.3 s.
struct PanelCase {
  const char* name;
  const char* scene;
  const char* object;
  float* (**speed)();  // the manager's look-up of the live panel's speed
};

TEST(WaitingTime, EveryCountStartsAtThePanelsOwnSpeed) {
  const PanelCase cases[] = {
      {"rewarded", kSorting, "RewardedLoadingPanel", &ads::WaitingPanels::rewarded_loading},
      {"sorting break", kSorting, "InsterstitialadsBreak",
       &ads::WaitingPanels::interstitial_sorting},
      {"matching break", kMatching, "AdsBreakMatching", &ads::WaitingPanels::interstitial_matching},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    matching::Manager::ResetStatics();
    TestGame game;
    game.eng.store().set(k::Reward, 9);
    game.eng.scenes().persistent().create("Ads").add<RecordingMediation>();
    game.load(c.scene);
    engine::Object& panel = game.obj(c.object);
    for (int count = 0; count < 3; ++count) {
      SCOPED_TRACE("count " + std::to_string(count));
      panel.set_active(true);  // publishes the panel the manager reaches
      panel.set_active(false);
      float* speed = (*c.speed)();
      ASSERT_NE(speed, nullptr);
      *speed = WaitingPanel::kLoadedSpeed;
      panel.set_active(true);
      EXPECT_FLOAT_EQ(*speed, WaitingPanel::kStartSpeed);
      game.eng.run_for(8.2);
      EXPECT_TRUE(panel.active_self()) << "the whole count";
      game.eng.run_for(0.2);
      EXPECT_FALSE(panel.active_self());
    }
  }
}

}  // namespace
