// Start-up of the ad manager: it survives scene changes, decides once from the device memory
// whether ads are served, picks the id set, initialises the SDK and, once the main adapter is
// ready, creates the full-screen objects and requests the start-up formats.
#include <utility>

#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "core/keys.h"
#include "engine/engine.h"

namespace ads {

namespace {
// Devices at or below this much memory are not served ads.
constexpr int kAdsMemoryGateMb = 1024;
// The substring that names the SDK's own adapter in the initialisation status.
constexpr std::string_view kMainAdapter = "MobileAds";
}  // namespace

AdmobAdsManager::AdmobAdsManager(const AdsConfig& config)
    : enableTestAds(config.enableTestAds),
      AndroidAdmob_ID(config.AndroidAdmob_ID),
      TestAdmob_ID(config.TestAdmob_ID),
      own_sdk_settings_(config.network) {
  // The facade's operations by name, for the console's `call` and the developer's test buttons.
  using Op = void (AdmobAdsManager::*)();
  static constexpr std::pair<const char*, Op> kOps[] = {
      {"LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner},
      {"LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner},
      {"LoadSmallAdaptiveBanner", &AdmobAdsManager::LoadSmallAdaptiveBanner},
      {"LoadSmallSmartBanner", &AdmobAdsManager::LoadSmallSmartBanner},
      {"LoadInterstitial", &AdmobAdsManager::LoadInterstitial},
      {"LoadVideo", &AdmobAdsManager::LoadVideo},
      {"LoadRewardedVideo", &AdmobAdsManager::LoadRewardedVideo},
      {"LoadRewardedInterstitial", &AdmobAdsManager::LoadRewardedInterstitial},
      {"LoadAppOpenAd", &AdmobAdsManager::LoadAppOpenAd},
      {"ShowInterstitial", &AdmobAdsManager::ShowInterstitial},
      {"ShowVideo", &AdmobAdsManager::ShowVideo},
      {"ShowRewardedVideoBtnEvent", &AdmobAdsManager::ShowRewardedVideoBtnEvent},
      {"ShowAdIfAvailable", &AdmobAdsManager::ShowAdIfAvailable},
      {"HideSmallBannerEvent", &AdmobAdsManager::HideSmallBannerEvent},
      {"HideMediumBannerEvent", &AdmobAdsManager::HideMediumBannerEvent},
      {"HideSmallAdaptiveBannerEvent", &AdmobAdsManager::HideSmallAdaptiveBannerEvent},
      {"HideSmallSmartBannerEvent", &AdmobAdsManager::HideSmallSmartBannerEvent},
      {"initAdmob", &AdmobAdsManager::initAdmob},
  };
  // The init-capture copies the member pointer out of the structured binding, so each handler
  // keeps its own operation after the loop has moved on.
  for (auto [name, op] : kOps) expose(name, [this, op = op] { (this->*op)(); });
  // Banner shows take the position as its number: 0 Top, 1 Bottom, 2 TopLeft, 3 BottomLeft.
  using Show = void (AdmobAdsManager::*)(BannerPosition);
  static constexpr std::pair<const char*, Show> kShows[] = {
      {"ShowSmallBanner", &AdmobAdsManager::ShowSmallBanner},
      {"ShowMediumBanner", &AdmobAdsManager::ShowMediumBanner},
      {"ShowSmallAdaptiveBanner", &AdmobAdsManager::ShowSmallAdaptiveBanner},
      {"ShowSmallSmartBanner", &AdmobAdsManager::ShowSmallSmartBanner},
  };
  for (auto [name, show] : kShows)
    expose(name, [this, show = show](int pos) {
      // Checked before the cast, so a number outside the enum never becomes a position: 3 shows at
      // BottomLeft, while -1 or 4 is ignored without a message.
      if (pos >= 0 && pos <= static_cast<int>(BannerPosition::BottomLeft))
        (this->*show)(static_cast<BannerPosition>(pos));
    });
}

void AdmobAdsManager::ResetProcessState() {
  MediationHandler::ResetStatuses();
  NotifyReward = nullptr;
  isSmallBannerLoaded = false;
  isMediumBannerLoaded = false;
  // High is set here and the other two tiers are cleared in the next loop, which leaves one flag
  // set for each of the eight formats; no tier may be read in between.
  for (bool* high : {&Interstitial_High, &Video_High_Ecpm, &SmallBanner_High_Ecpm,
                     &smallAdaptiveBanner_High_Ecpm, &SmallSmartBanner_High_Ecpm,
                     &MediumBanner_High_Ecpm, &RewardVideo_High_ECPM, &AppOpen_High})
    *high = true;
  for (bool* other :
       {&Interstitial_Medium, &Interstitial_Low, &Video_Medium_Ecpm, &Video_Low_Ecpm,
        &SmallBanner_Medium_Ecpm, &SmallBanner_LowEcpm, &SmallAdaptiveBanner_Medium_Ecpm,
        &SmallAdaptiveBanner_Low_Ecpm, &SmallSmartBanner_Medium_Ecpm, &SmallSmartBanner_Low_Ecpm,
        &MediumBanner_Medium_Ecpm, &MediumBanner_Low_Ecpm, &RewardVideo_Medium_Ecpm,
        &RewardVideo_Low_Ecpm, &AppOpen_Medium, &AppOpen_Low})
    *other = false;
  // Registrations left here would be raised by a later failed load and ask a lower tier on behalf
  // of requests already forgotten. App-open has tier flags above but no event in this list.
  for (FallbackEvent* e :
       {&mediumECPM, &lowEcpm, &videomediumEcpm, &videoLowEcpm, &SmallBannerMediumECPM,
        &SmallBannerLowEcpm, &SmallAdaptivebannerMediumEcpm, &SmallAdaptivebannerLowEcpm,
        &SmallsmartBannermediumEcpm, &SmallsmartBannerLowEcpm, &MediumbannerMediumEcpm,
        &MediumbannerLowEcpm, &RewardVideoMediumECPM, &RewardVideoLowECPM})
    e->clear();
}

// Has to finish before start(): initAdmob() calls through sdk_, and CreateAdsObjects() reads the
// ids through ADMOB_ID.
void AdmobAdsManager::awake() {
  engine().scenes().keep_alive(object());
  sdk_ = engine().service<sdk::ads::MobileAds>();
  if (!sdk_) {
    own_sdk_ = std::make_unique<sdk::ads::MobileAds>(engine().main_queue(), engine().network(),
                                                     own_sdk_settings_);
    sdk_ = own_sdk_.get();
    engine().provide(sdk_);
  }
  if (engine().memory().total_mb() > kAdsMemoryGateMb) {
    Logging::Log("QZ >> System Memory is greater than 1024, Showing Ads");
    AdTypes = AdType::Ad;
  } else {
    Logging::Log("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
    AdTypes = AdType::NoAd;
  }
  ADMOB_ID = enableTestAds ? &TestAdmob_ID : &AndroidAdmob_ID;
}

void AdmobAdsManager::start() {
  initAdmob();
}

void AdmobAdsManager::update(float) {
  sdk_->advance(engine().time().unscaled_delta);
  // Each count stands for one round of start-up loads held back by MediationAdapterConsent(). It
  // is tested first, so the store is not read when nothing waits; with a count of 2, both rounds
  // go out in the frame the answer is found.
  while (startupLoadsWaiting_ > 0 && ConsentAnswered()) {
    --startupLoadsWaiting_;
    LoadSmallBanner();
    LoadMediumBanner();
    LoadAppOpenAd();
  }
}

bool AdmobAdsManager::ConsentAnswered() {
  // Once a 1 has been read the answer is latched: the store is not asked again, and a later change
  // there does not bring the wait back.
  if (!consentAnswered_ && engine().store().get(core::keys::ConsentAd) == 1)
    consentAnswered_ = true;
  return consentAnswered_;
}

sdk::ads::AdRequest AdmobAdsManager::BuildRequest() const {
  sdk::ads::AdRequest::Builder request;
  // Read afresh for each request, so a changed choice applies from the next one. Any value other
  // than 1 marks the request as non-personalised.
  if (engine().store().get(core::keys::PersonalisedAds) != 1)
    request.AddExtra(sdk::ads::kNonPersonalisedExtra, "1");
  return request.Build();
}

void AdmobAdsManager::on_destroy() {
  // The engine's pointer is withdrawn before the object is freed, or other callers could be handed
  // a dangling one. The comparison leaves a different service, provided since, in place.
  if (own_sdk_ && engine().service<sdk::ads::MobileAds>() == own_sdk_.get())
    engine().provide<sdk::ads::MobileAds>(nullptr);
  own_sdk_.reset();
}

void AdmobAdsManager::initAdmob() {
  // Cleared before the attempt so that AdsPossible() does not rule ads out while the SDK starts. A
  // refused repeat call sets it again only if no earlier start succeeded.
  neverInitialised_ = false;
  if (!Init()) {
    Logging::Log("E_Admob_Initialization");
    neverInitialised_ = !isAdmobInitialized;
  }
}

// True means the start was accepted, not finished: Initialize() returns something that tests true
// on refusal, hence the negation. The state of the adapters arrives later in OnInitialized().
bool AdmobAdsManager::Init() {
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
  // The SDK reports on its own thread; the status is handed to the main thread, where the
  // manager's fields and the start-up loads are safe to touch.
  return !sdk_->Initialize(OnMainThread<sdk::ads::InitializationStatus>(
      [this](const sdk::ads::InitializationStatus& s) { OnInitialized(s); }));
}

void AdmobAdsManager::OnInitialized(const sdk::ads::InitializationStatus& status) {
  Logging::Log("QZ >> Admob:Initialized");
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
  for (const auto& [name, adapter] : status.adapters) {
    switch (adapter.state) {
      case sdk::ads::AdapterState::NotReady:
        Logging::Log("QZ >> Adapter: " + adapter.description + " not ready.Name=" + name);
        AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
        break;
      case sdk::ads::AdapterState::Ready:
        Logging::Log("QZ >> Adapter: " + name + " is initialized.");
        MediationAdapterConsent(name);
        break;
    }
  }
  // Judged after the whole list, since the main adapter may come last. If only other adapters were
  // ready, isAdmobInitialized is still false, so AdsPossible() turns false and AdMayCome() stops
  // callers from waiting.
  if (!isAdmobInitialized) neverInitialised_ = true;
}

bool AdmobAdsManager::AdsPossible() const {
  return AdTypes == AdType::Ad && !neverInitialised_ && NetworkReachable();
}

bool AdmobAdsManager::AdMayCome(WaitedFormat format) {
  if (!AdsPossible()) return false;
  if (!isAdmobInitialized) return true;  // the SDK is still starting
  switch (format) {
    case WaitedFormat::Interstitial:
      return IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading;
    case WaitedFormat::Rewarded:
      return IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading;
  }
  return true;
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& name) {
  if (name.find(kMainAdapter) == std::string::npos) return;
  Logging::Log("QZ >> Admob consent is send");
  isAdmobInitialized = true;
  // The objects are created without waiting for consent; only the ad requests are held, by
  // counting one round for update() to issue.
  CreateAdsObjects();
  if (!ConsentAnswered()) {
    Logging::Log("QZ >> Ad requests wait for the consent screen");
    ++startupLoadsWaiting_;
    return;
  }
  LoadSmallBanner();
  LoadMediumBanner();
  LoadAppOpenAd();
}

// Builds three tiers each of interstitial, video and rewarded; video ads are interstitial objects
// under their own ids. A further call replaces all nine handles.
void AdmobAdsManager::CreateAdsObjects() {
  const AdmobId& id = *ADMOB_ID;
  interstitial = sdk_->NewInterstitialAd(id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
  interstitial2 = sdk_->NewInterstitialAd(id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  interstitial3 = sdk_->NewInterstitialAd(id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
  videoAd = sdk_->NewInterstitialAd(id.ADMOB_VIDEO_AD_ID_HIGH_ECPM);
  videoAd2 = sdk_->NewInterstitialAd(id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
  videoAd3 = sdk_->NewInterstitialAd(id.ADMOB_VIDEO_AD_ID_LOW_ECPM);
  rewardBasedVideoHighEcpm = sdk_->NewRewardedAd(id.ADMOB_REWARDED_AD_ID_High_ECPM);
  rewardBasedVideoMediumEcpm = sdk_->NewRewardedAd(id.ADMOB_REWARDED_AD_ID_Medium_ECPM);
  rewardBasedVideoLowEcpm = sdk_->NewRewardedAd(id.ADMOB_REWARDED_AD_ID_Low_ECPM);
}

bool AdmobAdsManager::NetworkReachable() const {
  return engine().network().reachability() != engine::Reachability::None;
}

// A registration may be raised long after it was made, so it carries the manager's life token and
// does nothing once the manager is gone.
FallbackEvent::Registration AdmobAdsManager::Registration(void (AdmobAdsManager::*load)()) {
  return [this, life = life(), load] {
    if (!life.expired()) (this->*load)();
  };
}

bool AdmobAdsManager::FirstSubscription(const std::shared_ptr<const void>& ad) {
  if (!ad) return false;
  // Objects that are gone may have left their address to a new one; forget them.
  std::erase_if(subscribed_, [](const auto& entry) { return entry.second.expired(); });
  // Keyed by address, with an entry that watches the ad without keeping it alive. The same live ad
  // passed twice gives true, then false.
  auto [it, fresh] = subscribed_.try_emplace(ad.get(), ad);
  return fresh;
}

AdmobAdsManager* CreateAdManagerObject(engine::Scene& scene, const AdsConfig& config) {
  // A second call returns the first manager and ignores config. The result is null when the active
  // facade is of some other type, so callers must check it.
  if (auto* existing = FindMediation(scene.engine()))
    return dynamic_cast<AdmobAdsManager*>(existing);
  return &scene.create("AdmobAdsManager").add<AdmobAdsManager>(config);
}

}  // namespace ads
