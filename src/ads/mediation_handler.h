#pragma once
// The ad facade every screen talks to. Its one implementation is the ad manager; a scene
// without one makes no ad call and plays the same. Every operation runs on the main thread and
// returns at once: loads only issue requests, and readiness changes later.
#include <functional>

#include "engine/component.h"

namespace engine {
class Engine;
}

namespace ads {

enum class AdType { NoAd = 0, Ad = 1 };
enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
enum class BannerPosition { Top, Bottom, TopLeft, BottomLeft };
const char* to_string(AdLoadingStatus s);
const char* to_string(BannerPosition p);

// The caller's action that grants a reward; run on the main thread once the reward is earned.
using RewardUserDelegate = std::function<void()>;

class MediationHandler : public engine::Component {
 public:
  // Whether this device is served ads; decided once at start-up.
  AdType AdTypes = AdType::NoAd;

  // Process-wide load statuses; only the manager writes them.
  static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;
  // Puts the statuses back to their process-start values (tests start each case fresh).
  static void ResetStatuses();

  // The 29 operations, in slot order.
  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsRewardedInterstitialAdReady() = 0;
  virtual bool IsMediumBannerReady() = 0;
  virtual bool IsSmallBannerReady() = 0;
  virtual bool IsSmallAdaptiveBannerReady() = 0;
  virtual bool IsSmallSmartBannerReady() = 0;
  virtual bool IsVideoAdReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadSmallAdaptiveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowSmallBanner(BannerPosition pos) = 0;
  virtual void ShowSmallAdaptiveBanner(BannerPosition pos) = 0;
  virtual void ShowSmallSmartBanner(BannerPosition pos) = 0;
  virtual void ShowMediumBanner(BannerPosition pos) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideSmallAdaptiveBannerEvent() = 0;
  virtual void HideSmallSmartBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;
  virtual void LoadAppOpenAd() = 0;
  virtual void ShowAdIfAvailable() = 0;

  // Conveniences that only forward.
  void ShowSbanner(BannerPosition pos) { ShowSmallBanner(pos); }
  void ShowMbanner(BannerPosition pos) { ShowMediumBanner(pos); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }

  // Where the app-open ad stands: Loaded (it can be shown), Loading (one may still come) or
  // NoInventory (none will come: every tier failed, or this device gets none). The start-up
  // splash waits only while one may still come.
  virtual AdLoadingStatus AppOpenStatus() const { return AdLoadingStatus::NotLoaded; }

  // Whether waiting can still bring an ad of `format`: an ad is ready or on its way. False once
  // it is clear that none will come (the device is not served, the SDK never started, no
  // network, every tier has failed since the last request), so nobody waits for it. A facade
  // that cannot tell says true.
  enum class WaitedFormat { Interstitial, Rewarded };
  virtual bool AdMayCome(WaitedFormat) { return true; }
};

// The look-up by type every caller makes once, when it is created: the active facade of the
// engine (the ad manager's object survives scene changes), or null when there is none.
MediationHandler* FindMediation(engine::Engine& engine);

}  // namespace ads
