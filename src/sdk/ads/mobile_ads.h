#pragma once
// The stand-in mobile ads SDK. The host owns one for the whole process and provides it to the
// engine (engine.service<sdk::ads::MobileAds>()); destroy it before the engine, whose main queue
// its thread posts to.
//
//   - Initialize(done): `done` receives the adapter status map on the SDK's thread.
//   - NewInterstitialAd / NewRewardedAd / NewBannerView: ad objects the game loads and shows.
//   - LoadAppOpenAd / LoadRewardedInterstitialAd: static loads with a completion callback.
//   - ExecuteInUpdate(action): the SDK's main-thread queue (the engine's), run the next frame.
//
// Notifications are raised on the SDK's own thread once the SDK's clock has passed their
// latency. The clock moves by advance(); the game's ad manager calls it with every frame's
// unscaled time, so latencies are game seconds in the window and in the tests alike. Fill and
// latency per ad-unit id come from data and can be scripted (network()); while the device has no
// network every request fails with a network error.
//
// The front end draws what screen_ad() and shown_banners() report, and the player's watch and
// close come back through watch_to_end() and close().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/executor.h"
#include "engine/main_queue.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/full_screen_ads.h"
#include "sdk/ads/simulated_network.h"

namespace engine {
class Network;
}

namespace sdk::ads {

struct SdkCore;

struct ScreenAdInfo {
  std::uint64_t showing = 0;  // a new number for every ad put on screen
  FullScreenAd::Kind kind;
  std::string unit_id;
  bool is_test = false;
  bool rewarded = false;
  double seconds_watched = 0;
  double duration = 0;
  bool watched_to_end = false;
};

struct BannerInfo {
  std::string unit_id;
  bool is_test = false;
  bool loaded = false;  // false: an empty frame waiting for its ad
  AdPosition position = AdPosition::Top;
  AdSize size;
};

class MobileAds {
 public:
  // `network` is the device's: while it reports no network every request fails. The SDK's
  // notifications run on `executor`, or on one of its own (engine::make_executor()).
  MobileAds(engine::MainQueue& main, const engine::Network& network, SdkSettings settings = {},
            std::unique_ptr<engine::Executor> executor = nullptr);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // The SDK as the game uses it.
  // Empty when started; else why the set-up could not start (`done` never runs then).
  std::optional<std::string> Initialize(std::function<void(const InitializationStatus&)> done);
  std::shared_ptr<InterstitialAd> NewInterstitialAd(std::string unit_id);
  std::shared_ptr<RewardedAd> NewRewardedAd(std::string unit_id);
  std::shared_ptr<BannerView> NewBannerView(std::string unit_id, AdSize size, AdPosition pos);
  void LoadAppOpenAd(
      std::string unit_id, ScreenOrientation orientation, const AdRequest& request,
      std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> done);
  void LoadRewardedInterstitialAd(
      std::string unit_id, const AdRequest& request,
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>
          done);
  void ExecuteInUpdate(std::function<void()> action);
  bool on_sdk_thread() const;

  // The front end and the console.
  std::optional<ScreenAdInfo> screen_ad() const;
  std::vector<BannerInfo> shown_banners() const;
  bool watch_to_end();  // the ad on screen plays to its end (earning its reward) and closes
  bool close();         // the player closes it now; a rewarded ad not yet finished pays nothing

  // Tests and the console.
  SimulatedNetwork& network();
  const SdkSettings& settings() const { return settings_; }
  void set_adapters(InitializationStatus adapters) { settings_.adapters = std::move(adapters); }
  // When set, the next Initialize fails with this message, as a broken SDK set-up does.
  std::optional<std::string> fail_initialize;
  // Moves the SDK's clock by `seconds`: notifications due by then are raised.
  void advance(double seconds);
  // Seconds until the next notification is due, negative when none waits (front ends that
  // sleep while idle wake for it).
  double next_due() const;
  // Lockstep (the default) delivers each notification in the frame its latency ends in;
  // off lets the SDK's thread run free, as a real one does.
  void set_lockstep(bool on);

 private:
  void track(const std::shared_ptr<BannerView>& b);
  // A static load: `done` gets the object only once it has loaded.
  template <class Ad>
  void load_static(std::string unit_id, const AdRequest& request,
                   std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done);

  SdkSettings settings_;
  std::shared_ptr<SdkCore> core_;
  engine::MainQueue* main_queue_;
};

}  // namespace sdk::ads
