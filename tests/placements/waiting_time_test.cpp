// How long the waiting panels hold the player, on the real scenes: a device that can get no ad
// is let go at once, and every count starts at the panel's own speed whatever the ad manager set
// while the panel was hidden.
#include <gtest/gtest.h>

#include <functional>

#include "ads/admob_ads_manager.h"
#include "core/keys.h"
#include "matching/manager.h"
#include "placements/ad_breaks.h"
#include "placements/recording_mediation.h"
#include "placements/rewarded_loading_ads.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;
using placements::WaitingPanel;

constexpr const char* kSorting = "3_CapsGamePlaySorting";
constexpr const char* kMatching = "2_CapsGamePlayOpen";

enum class Device { Normal, MemoryGate, Offline };
enum class Placement { AdBreak, RewardedOffer };

struct HeldCase {
  Device device;
  Placement placement;
  bool ad_shown;    // a full-screen ad came on screen
  int paid;         // "SortingLevelIndex" after the player watched what came
  double held_max;  // seconds the panel covered the board, at most
};

std::string Name(const HeldCase& c) {
  const char* device[] = {"normal", "memory gate", "offline"};
  const char* placement[] = {"ad break", "rewarded offer"};
  return std::string(device[static_cast<int>(c.device)]) + " x " +
         placement[static_cast<int>(c.placement)];
}

// A returning player on a sorting level: the start-up scene makes the ad manager on a device of
// the given kind, then the level opens.
struct Level {
  TestGame game;
  explicit Level(Device device) {
    matching::Manager::ResetStatics();
    if (device == Device::MemoryGate) game.memory.mb = 1024;
    game.eng.store().set(k::ConsentAd, 1);
    game.eng.store().set(k::Mode, 1);  // the mission mode, as the menu stores it
    game.load("StartUp");
    game.eng.run_for(16);
    game.ads_sdk->close();  // the splash's app-open ad, where there is one
    game.load(kSorting);
    game.eng.run_for(1);
    if (device == Device::Offline) game.network.state = engine::Reachability::None;
  }
  // Runs frames while `panel` covers the board; the seconds it stayed, and whether a full-screen
  // ad came on screen meanwhile or in the frame the panel went.
  std::pair<double, bool> hold(const char* panel) {
    int frames = 0;
    bool ad = false;
    while (game.obj(panel).active_self() && frames < 60 * 20) {
      game.eng.step();
      ++frames;
      ad = ad || game.ads_sdk->screen_ad().has_value();
    }
    ad = ad || game.ads_sdk->screen_ad().has_value();
    return {frames * engine::kFixedStep, ad};
  }
};

TEST(WaitingTime, EachDeviceKindIsHeldOnlyAsLongAsAnAdCanCome) {
  const HeldCase cases[] = {
      {Device::Normal, Placement::AdBreak, true, 0, 5.0},
      {Device::Normal, Placement::RewardedOffer, true, 1, 5.0},
      {Device::MemoryGate, Placement::AdBreak, false, 0, 0.0},
      {Device::MemoryGate, Placement::RewardedOffer, false, 0, 0.0},
      {Device::Offline, Placement::AdBreak, false, 0, 0.0},
      {Device::Offline, Placement::RewardedOffer, false, 0, 0.0},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(Name(c));
    Level level(c.device);
    TestGame& game = level.game;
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
    EXPECT_TRUE(game.obj("GridObject").active()) << "the board is back";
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
