#pragma once
// Full-screen ad objects of the stand-in SDK. Interstitial and rewarded ads are created by the
// game and loaded (and may be loaded again); app-open and rewarded-interstitial ads arrive
// loaded through the SDK's static loads. A shown ad stays on screen until the player closes it;
// a rewarded one earns its reward only when watched to the end. Every notification is raised on
// the SDK's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/notification.h"

namespace sdk::ads {

struct SdkCore;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class Kind { Interstitial, Rewarded, AppOpen, RewardedInterstitial };
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  Kind kind() const { return kind_; }
  const std::string& unit_id() const { return unit_; }
  bool is_test() const;
  bool rewarded() const { return kind_ == Kind::Rewarded || kind_ == Kind::RewardedInterstitial; }
  bool IsLoaded() const;
  // No more notifications; the object cannot be loaded or shown again.
  void Destroy();

 protected:
  FullScreenAd(std::shared_ptr<SdkCore> core, Kind kind, std::string unit_id);
  enum class State { Idle, Loading, Loaded, Shown, Destroyed };

  // Asks the network; `done` runs on the SDK thread after the latency, the state already set.
  void request(const char* kind_name, const AdRequest& ad_request,
               std::function<void(std::optional<LoadAdError>)> done);
  void present(std::function<void(const Reward&)> reward);
  // Runs `fn` on the SDK thread now-ish, unless the object has been destroyed by then.
  void deliver(std::function<void()> fn);

  // The notifications each kind raises, on the SDK thread.
  virtual void notify_presented() = 0;
  virtual void notify_dismissed() = 0;
  virtual void notify_failed_to_present(const AdError& e) = 0;
  virtual void notify_paid(const AdValue& v) = 0;
  virtual void notify_impression() {}
  virtual void notify_reward(const Reward&) {}

 private:
  friend class MobileAds;
  void earn();     // main thread, with the screen locked by the caller's scheduling only
  void dismiss();  // the player closed it

  std::shared_ptr<SdkCore> core_;
  Kind kind_;
  std::string unit_;
  State state_ = State::Idle;  // guarded by core_->mutex
  std::function<void(const Reward&)> reward_callback_;
};

const char* to_string(FullScreenAd::Kind k);

// Notifications and loading of the ads the game creates and loads itself.
class LoadableAd : public FullScreenAd {
 public:
  void LoadAd(const AdRequest& request);
  void Show() { present({}); }

  Notification<> OnAdLoaded;
  Notification<LoadAdError> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdClosed;
  Notification<AdError> OnAdFailedToShow;
  Notification<AdValue> OnPaidEvent;

 protected:
  using FullScreenAd::FullScreenAd;
  void notify_presented() override { OnAdOpening.raise(); }
  void notify_dismissed() override { OnAdClosed.raise(); }
  void notify_failed_to_present(const AdError& e) override { OnAdFailedToShow.raise(e); }
  void notify_paid(const AdValue& v) override { OnPaidEvent.raise(v); }
};

// The interstitial kind (the game's interstitial and video interstitial).
class InterstitialAd : public LoadableAd {
 public:
  InterstitialAd(std::shared_ptr<SdkCore> core, std::string unit_id)
      : LoadableAd(std::move(core), Kind::Interstitial, std::move(unit_id)) {}
};

class RewardedAd : public LoadableAd {
 public:
  RewardedAd(std::shared_ptr<SdkCore> core, std::string unit_id)
      : LoadableAd(std::move(core), Kind::Rewarded, std::move(unit_id)) {}

  Notification<Reward> OnUserEarnedReward;

 protected:
  void notify_reward(const Reward& r) override { OnUserEarnedReward.raise(r); }
};

// Notifications of the ads that arrive through a static load.
class PresentedAd : public FullScreenAd {
 public:
  Notification<> OnAdDidPresentFullScreenContent;
  Notification<> OnAdDidDismissFullScreenContent;
  Notification<AdError> OnAdFailedToPresentFullScreenContent;
  Notification<> OnAdDidRecordImpression;
  Notification<AdValue> OnPaidEvent;

 protected:
  using FullScreenAd::FullScreenAd;
  void notify_presented() override { OnAdDidPresentFullScreenContent.raise(); }
  void notify_dismissed() override { OnAdDidDismissFullScreenContent.raise(); }
  void notify_failed_to_present(const AdError& e) override {
    OnAdFailedToPresentFullScreenContent.raise(e);
  }
  void notify_paid(const AdValue& v) override { OnPaidEvent.raise(v); }
  void notify_impression() override { OnAdDidRecordImpression.raise(); }
};

class AppOpenAd : public PresentedAd {
 public:
  AppOpenAd(std::shared_ptr<SdkCore> core, std::string unit_id)
      : PresentedAd(std::move(core), Kind::AppOpen, std::move(unit_id)) {}
  void Show() { present({}); }

 private:
  friend class MobileAds;
  using FullScreenAd::request;
};

class RewardedInterstitialAd : public PresentedAd {
 public:
  RewardedInterstitialAd(std::shared_ptr<SdkCore> core, std::string unit_id)
      : PresentedAd(std::move(core), Kind::RewardedInterstitial, std::move(unit_id)) {}
  // `userEarnedRewardCallback` runs on the SDK thread once the ad has been watched to the end.
  void Show(std::function<void(const Reward&)> userEarnedRewardCallback) {
    present(std::move(userEarnedRewardCallback));
  }

 private:
  friend class MobileAds;
  using FullScreenAd::request;
};

}  // namespace sdk::ads
