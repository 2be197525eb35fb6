// The app-open ad: three tiers that step down by loading again from the load's own completion,
// held for four hours after its load, shown once when the start-up splash asks.
#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "engine/engine.h"

namespace ads {

using Ev = AdmobGAEvents;
using M = AdmobAdsManager;

namespace {

// How long a loaded app-open ad may still be shown.
constexpr std::int64_t kAppOpenLifetimeMs = 4LL * 60 * 60 * 1000;

// One row per tier. Fields are named by pointer-to-member, so the constant table can refer to
// parts of a manager and of an id record that are supplied only at the point of use.
struct AppOpenTier {
  std::shared_ptr<sdk::ads::AppOpenAd> M::*held;
  std::string AdmobId::*id;
  Ev load_event;
  Ev show_event;
  const char* load_failed;
};

// Rows must stand in the numeric order of Tier, since Row() uses the cast tier as the index.
const AppOpenTier kAppOpen[3] = {
    {&M::App_Open1, &AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM, Ev::LoadApp_Open_HighEcpm,
     Ev::ShowApp_Open_HighEcpm, "App open ad failed to load HighEcpmAd"},
    {&M::App_Open2, &AdmobId::ADMOB_APP_OPEN_AD_ID_Medium_ECPM, Ev::LoadApp_Open_MediumEcpm,
     Ev::ShowApp_Open_MediumEcpm, "App open ad failed to load MediumEcpmAd"},
    {&M::App_Open3, &AdmobId::ADMOB_APP_OPEN_AD_ID_Low_ECPM, Ev::LoadApp_Open_LowEcpm,
     Ev::ShowApp_Open_LowEcpm, "App open ad failed to load LowEcpmAd"},
};

const TierFlags kAppOpenFlags{{&M::AppOpen_High, &M::AppOpen_Medium, &M::AppOpen_Low}};

const AppOpenTier& Row(Tier t) {
  return kAppOpen[static_cast<int>(t)];
}

}  // namespace

// One load time serves all three tiers. The limit is exclusive: 4 h is 14,400,000 ms, so an ad
// aged 14,399,999 ms still counts and one aged 14,400,000 ms does not, though its pointer stays
// held.
bool M::IsAdAvailable() const {
  const bool held = App_Open1 || App_Open2 || App_Open3;
  return held && engine().clock().utc_now_ms() - loadTime < kAppOpenLifetimeMs;
}

AdLoadingStatus M::AppOpenStatus() const {
  if (!AdsPossible()) return AdLoadingStatus::NoInventory;
  if (IsAdAvailable()) return AdLoadingStatus::Loaded;
  return appOpenFailedEveryTier ? AdLoadingStatus::NoInventory : AdLoadingStatus::Loading;
}

void M::LoadAppOpenAd() {
  // A device too weak for ads gets no app-open ad either: it would come before anything else.
  if (IsAdAvailable() || AdTypes != AdType::Ad || !ConsentAnswered()) return;
  appOpenFailedEveryTier = false;
  const Tier t = kAppOpenFlags.current();
  AdmobGA_Helper::GA_Log(Row(t).load_event);
  // The SDK completes on its own thread; the ad is handed to the main thread, which owns the
  // held ads, the tier flags and the load time.
  auto done = [sdk = sdk_, life = life(), this, t](std::shared_ptr<sdk::ads::AppOpenAd> ad,
                                                   std::optional<sdk::ads::LoadAdError> error) {
    sdk->ExecuteInUpdate([life, this, t, ad = std::move(ad), error = std::move(error)] {
      if (!life.expired()) OnAppOpenLoaded(t, ad, error);
    });
  };
  sdk_->LoadAppOpenAd(ADMOB_ID->*Row(t).id, sdk::ads::ScreenOrientation::LandscapeLeft,
                      BuildRequest(), std::move(done));
}

// With no fill anywhere, High fails and sets Medium, Medium fails and sets Low, and Low fails and
// raises appOpenFailedEveryTier, which AppOpenStatus reports as NoInventory. A null ad without an
// error counts as a failure too.
void M::OnAppOpenLoaded(Tier t, std::shared_ptr<sdk::ads::AppOpenAd> ad,
                        std::optional<sdk::ads::LoadAdError> error) {
  if (error || !ad) {
    Logging::Log(Row(t).load_failed);
    if (t != Tier::Low) {
      // The tier moves before the call, because LoadAppOpenAd takes its tier from current().
      kAppOpenFlags.set(t == Tier::High ? Tier::Medium : Tier::Low);
      LoadAppOpenAd();
    } else {
      appOpenFailedEveryTier = true;
    }
    return;
  }
  Logging::Log("App open ad loaded with response : ");
  this->*Row(t).held = std::move(ad);
  loadTime = engine().clock().utc_now_ms();
}

void M::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd || AdTypes != AdType::Ad) return;
  const Tier t = kAppOpenFlags.current();
  AdmobGA_Helper::GA_Log(Row(t).show_event);
  auto ad = this->*Row(t).held;
  if (!ad) return;
  if (FirstSubscription(ad)) {
    ad->OnAdDidDismissFullScreenContent += OnMainThread<>([this] {
      Logging::Log("Closed app open ad");
      App_Open1 = App_Open2 = App_Open3 = nullptr;
      isShowingAd = false;
    });
    ad->OnAdFailedToPresentFullScreenContent += OnMainThread<sdk::ads::AdError>(
        [this](const sdk::ads::AdError& e) { OnAppOpenFailedToPresent(e); });
    ad->OnAdDidPresentFullScreenContent += OnMainThread<>([this] {
      Logging::Log("Displayed app open ad");
      isShowingAd = true;
    });
    ad->OnAdDidRecordImpression += OnMainThread<>([] { Logging::Log("Recorded ad impression"); });
    ad->OnPaidEvent += [](const sdk::ads::AdValue&) {
      Logging::Log("Rewarded interstitial ad has received a paid event.");
    };
  }
  ad->Show();
}

void M::OnAppOpenFailedToPresent(const sdk::ads::AdError& e) {
  Logging::Log("Failed to present the ad (reason: " + e.GetMessage() + ")");
  // Cleared before stepping down: LoadAppOpenAd returns at once while a held ad is still in date.
  App_Open1 = App_Open2 = App_Open3 = nullptr;
  StepAppOpenDown();
}

void M::StepAppOpenDown() {
  const Tier t = kAppOpenFlags.current();
  if (t == Tier::Low) return;
  kAppOpenFlags.set(t == Tier::High ? Tier::Medium : Tier::Low);
  LoadAppOpenAd();
}

}  // namespace ads
