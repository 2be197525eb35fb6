#pragma once
// The ad manager: the one implementation of the ad facade. It decides once whether this device
// is served ads, initialises the ads SDK, owns every SDK ad object and serves each format from
// three eCPM tiers, stepping down through the fallback events when a tier has no ad.
//
// Its code is split by format family: admob_startup.cpp (start-up, initialisation, the
// hand-over of notifications to the main thread), admob_rewarded.cpp, admob_banners.cpp,
// admob_interstitials.cpp and admob_app_open.cpp.
//
// Threads: the SDK calls back on its own thread. Every handler here only hands an action to the
// SDK's main-thread queue (a few first write a log line, which is safe anywhere), so all of the
// manager's fields, the tier flags, the loaded flags and the statuses are touched on the main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ads/admob_config.h"
#include "ads/admob_tiers.h"
#include "ads/mediation_handler.h"
#include "engine/scene.h"
#include "sdk/ads/mobile_ads.h"

namespace ads {

// Callback types of the fallback events, one per event.
using MediumECPM = FallbackEvent::Registration;
using LowECPM = FallbackEvent::Registration;
using VideoMediumECPM = FallbackEvent::Registration;
using VideoLowECPM = FallbackEvent::Registration;
using SmallBannerMediumEcpm = FallbackEvent::Registration;
using SmallBannerLowECPM = FallbackEvent::Registration;
using SmallAdaptiveBannerMediumECPM = FallbackEvent::Registration;
using SmallAdaptiveBannerLowECPM = FallbackEvent::Registration;
using SmallSmartBannerMediumECPM = FallbackEvent::Registration;
using SmallSmartBannerLowECPM = FallbackEvent::Registration;
using MediumBannerMediumECPM = FallbackEvent::Registration;
using MediumBannerLowECPM = FallbackEvent::Registration;
using RewardVideoMediumEcpm = FallbackEvent::Registration;
using RewardVideoLowEcpm = FallbackEvent::Registration;

// Where the waiting panels that precede an ad are found, so the manager can hurry their count
// once the ad has arrived. Each returns the live panel's `Loading_Time`, or null when no such
// panel exists. The placements sit above the manager and point them at their panels when the
// scenes are registered (placements::ConnectWaitingPanels); a test may point them elsewhere.
struct WaitingPanels {
  static inline float* (*rewarded_loading)() = nullptr;       // RewardedLoadingAds
  static inline float* (*interstitial_matching)() = nullptr;  // InterstitialMatching
  static inline float* (*interstitial_sorting)() = nullptr;   // InterstitialSorting
};

struct BannerFormat;
struct InterstitialFamily;

class AdmobAdsManager : public MediationHandler {
 public:
  explicit AdmobAdsManager(const AdsConfig& config);
  std::string_view type_name() const override { return "AdmobAdsManager"; }
  void awake() override;
  void start() override;
  // Moves the SDK's clock with the frame's unscaled time: ads run on the wall clock.
  void update(float dt) override;
  void on_destroy() override;

  // Configuration.
  bool enableTestAds = false;
  AdmobId AndroidAdmob_ID;
  AdmobId TestAdmob_ID;
  const AdmobId* ADMOB_ID = &AndroidAdmob_ID;  // refers to one of the two records

  // State of this manager.
  bool isAdmobInitialized = false;
  std::shared_ptr<sdk::ads::InterstitialAd> interstitial, interstitial2, interstitial3;
  std::shared_ptr<sdk::ads::InterstitialAd> videoAd, videoAd2, videoAd3;
  std::shared_ptr<sdk::ads::BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM,
      SmallBanner_Low_ECPM;
  std::shared_ptr<sdk::ads::BannerView> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm,
      SmallAdaptiveBannerLowEcpm;
  std::shared_ptr<sdk::ads::BannerView> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm,
      SmallSmartBannerLowEcpm;
  std::shared_ptr<sdk::ads::BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm,
      MediumBannerLowEcpm;
  std::shared_ptr<sdk::ads::RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm,
      rewardBasedVideoLowEcpm;
  std::shared_ptr<sdk::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<sdk::ads::AppOpenAd> App_Open1, App_Open2, App_Open3;
  bool isSmallAdaptiveBannerLoaded = false;
  bool isSmallSmartBannerLoaded = false;
  bool rewardedInterstitialLoaded = false;
  bool isShowingAd = false;
  std::int64_t loadTime = 0;  // UTC milliseconds of the latest app-open load
  bool appOpenFailedEveryTier = false;

  // Process-wide state.
  static inline RewardUserDelegate NotifyReward;
  static inline bool isSmallBannerLoaded = false;
  static inline bool isMediumBannerLoaded = false;

  static inline bool Interstitial_High = true, Interstitial_Medium = false,
                     Interstitial_Low = false;
  static inline bool Video_High_Ecpm = true, Video_Medium_Ecpm = false, Video_Low_Ecpm = false;
  static inline bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false,
                     SmallBanner_LowEcpm = false;
  static inline bool smallAdaptiveBanner_High_Ecpm = true, SmallAdaptiveBanner_Medium_Ecpm = false,
                     SmallAdaptiveBanner_Low_Ecpm = false;
  static inline bool SmallSmartBanner_High_Ecpm = true, SmallSmartBanner_Medium_Ecpm = false,
                     SmallSmartBanner_Low_Ecpm = false;
  static inline bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false,
                     MediumBanner_Low_Ecpm = false;
  static inline bool RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = false,
                     RewardVideo_Low_Ecpm = false;
  static inline bool AppOpen_High = true, AppOpen_Medium = false, AppOpen_Low = false;

  static inline FallbackEvent mediumECPM, lowEcpm;
  static inline FallbackEvent videomediumEcpm, videoLowEcpm;
  static inline FallbackEvent SmallBannerMediumECPM, SmallBannerLowEcpm;
  static inline FallbackEvent SmallAdaptivebannerMediumEcpm, SmallAdaptivebannerLowEcpm;
  static inline FallbackEvent SmallsmartBannermediumEcpm, SmallsmartBannerLowEcpm;
  static inline FallbackEvent MediumbannerMediumEcpm, MediumbannerLowEcpm;
  static inline FallbackEvent RewardVideoMediumECPM, RewardVideoLowECPM;

  // Puts every process-wide value back to its start (tests start each case fresh).
  static void ResetProcessState();

  // Start-up.
  void initAdmob();
  void MediationAdapterConsent(const std::string& name);
  void CreateAdsObjects();

  // The facade.
  bool IsRewardedAdReady() override;
  bool IsRewardedInterstitialAdReady() override;
  bool IsMediumBannerReady() override;
  bool IsSmallBannerReady() override;
  bool IsSmallAdaptiveBannerReady() override;
  bool IsSmallSmartBannerReady() override;
  bool IsVideoAdReady() override;
  bool IsInterstitialAdReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadSmallAdaptiveBanner() override;
  void LoadInterstitial() override;
  void LoadVideo() override;
  void LoadRewardedVideo() override;
  void LoadRewardedInterstitial() override;
  void ShowInterstitial() override;
  void ShowVideo() override;
  void ShowSmallBanner(BannerPosition pos) override;
  void ShowSmallAdaptiveBanner(BannerPosition pos) override;
  void ShowSmallSmartBanner(BannerPosition pos) override;
  void ShowMediumBanner(BannerPosition pos) override;
  void HideSmallBannerEvent() override;
  void HideSmallAdaptiveBannerEvent() override;
  void HideSmallSmartBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;
  void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
  void LoadAppOpenAd() override;
  AdLoadingStatus AppOpenStatus() const override;
  bool AdMayCome(WaitedFormat format) override;
  void ShowAdIfAvailable() override;

  // Not on the facade.
  void LoadSmallSmartBanner();
  void ShowRewardedVideoBtnEvent();
  void EventGiveReward();
  bool IsAdAvailable() const;
  // Whether the player has answered the consent screen, in this launch or an earlier one. No
  // ad is requested before: a first launch asks first. A withdrawal later in the launch does
  // not stop requests; they go on non-personalised.
  bool ConsentAnswered();
  // Every request carries the player's choice: non-personalised unless they agreed.
  sdk::ads::AdRequest BuildRequest() const;

  sdk::ads::MobileAds& sdk() const { return *sdk_; }

 private:
  // Start-up.
  bool Init();  // false when the SDK could not start
  void OnInitialized(const sdk::ads::InitializationStatus& status);

  // Shared by the formats.
  bool NetworkReachable() const;
  // An SDK handler that only hands `action` to the SDK's main-thread queue; the action is
  // dropped if the manager is gone by then.
  template <class... A, class F>
  std::function<void(const A&...)> OnMainThread(F action) const {
    return [sdk = sdk_, life = life(), action](const A&... args) {
      sdk->ExecuteInUpdate([life, action, args...] {
        if (!life.expired()) action(args...);
      });
    };
  }
  // A registration of a load operation for a fallback event; it does nothing once the manager
  // that made it is gone.
  FallbackEvent::Registration Registration(void (AdmobAdsManager::*load)());
  // True the first time it is asked about an object: handlers are subscribed once per object.
  bool FirstSubscription(const std::shared_ptr<const void>& ad);

  // Families.
  void LoadBanner(const BannerFormat& f);
  void ShowBanner(const BannerFormat& f, BannerPosition pos);
  void HideBanner(const BannerFormat& f);
  void SubscribeBanner(const BannerFormat& f, Tier t, sdk::ads::BannerView& b);
  void OnBannerLoaded(const BannerFormat& f, Tier t);
  void OnBannerFailed(const BannerFormat& f, Tier t, const sdk::ads::LoadAdError& e);
  void OnBannerOpening(const BannerFormat& f, Tier t);
  void OnBannerClosed(const BannerFormat& f, Tier t);
  void OnBannerPaid(const BannerFormat& f, Tier t);

  bool IsReady(const InterstitialFamily& f);
  void LoadFullScreen(const InterstitialFamily& f);
  void SubscribeFullScreen(const InterstitialFamily& f, Tier t);
  void OnFullScreenLoaded(const InterstitialFamily& f, Tier t);
  void OnFullScreenFailed(const InterstitialFamily& f, Tier t, const sdk::ads::LoadAdError& e);
  void OnFullScreenOpening(const InterstitialFamily& f, Tier t);
  void OnFullScreenClosed(const InterstitialFamily& f, Tier t);

  std::shared_ptr<sdk::ads::RewardedAd>& RewardedObject(Tier t);
  void SubscribeRewarded(Tier t);
  void OnRewardedLoaded(Tier t);
  void OnRewardedFailed(Tier t, const sdk::ads::LoadAdError& e);
  void OnRewardedOpening(Tier t);
  void OnRewardedFailedToShow(Tier t);
  void OnRewardedEarned(Tier t);
  void OnRewardedClosed(Tier t);
  void adLoadCallback(std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                      std::optional<sdk::ads::LoadAdError> error);

  void OnAppOpenLoaded(Tier t, std::shared_ptr<sdk::ads::AppOpenAd> ad,
                       std::optional<sdk::ads::LoadAdError> error);
  void OnAppOpenFailedToPresent(const sdk::ads::AdError& e);
  void StepAppOpenDown();

  // The start-up loads of each accepted main adapter, held until the consent screen is answered.
  int startupLoadsWaiting_ = 0;
  // Where a screen wants each banner format shown, from its show call until its hide. A banner
  // still loading is placed there when its ad arrives; one that never loads is never placed.
  std::unordered_map<const BannerFormat*, BannerPosition> bannerWanted_;
  // The SDK will never start: initialisation threw, or no main adapter reported ready.
  bool neverInitialised_ = false;
  // Whether any ad can be had at all on this device, now.
  bool AdsPossible() const;
  bool consentAnswered_ = false;
  sdk::ads::MobileAds* sdk_ = nullptr;
  // Used only when the host provides no SDK (a host that runs no ads SDK of its own).
  sdk::ads::SdkSettings own_sdk_settings_;
  std::unique_ptr<sdk::ads::MobileAds> own_sdk_;
  std::unordered_map<const void*, std::weak_ptr<const void>> subscribed_;
};

// Puts the ad manager on a new object of `scene`; the manager keeps that object alive across every
// later scene change. It drives the SDK the host provides (engine.service<sdk::ads::MobileAds>()),
// or one of its own made from `config.network` when there is none. Only one facade may exist: when
// a manager is already there (the start-up scene loaded again) it is returned and nothing is
// added; when another facade stands in for it, nothing is added and the answer is null.
AdmobAdsManager* CreateAdManagerObject(engine::Scene& scene, const AdsConfig& config);

}  // namespace ads
