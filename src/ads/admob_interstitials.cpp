// The interstitial and the video interstitial: two families of interstitial-kind objects, each
// from three tiers, created at start-up and replaced after every close. One implementation
// serves both; the table says where they differ.
#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "core/keys.h"
#include "engine/engine.h"

namespace ads {

using Ev = AdmobGAEvents;
using M = AdmobAdsManager;

// Everything the shared methods need to serve one family. The arrays run high, medium, low and are
// read with Index(tier), so one position must mean the same tier in all of them.
struct InterstitialFamily {
  struct Step {
    const char* line;
    Ev event;
  };
  const char* name;
  TierFlags flags;
  Fallbacks events;
  // Pointers to members, not to objects: a close puts a new ad into the manager's slot, and the
  // table still finds it.
  std::shared_ptr<sdk::ads::InterstitialAd> M::*object[3];
  std::string AdmobId::*id[3];
  // One status for the whole family, not one per tier. While any tier is Loading, LoadFullScreen
  // refuses another request for that family.
  AdLoadingStatus* status;
  // The family's load without arguments, for use as a registered fallback and for the new request
  // after an interstitial closes.
  void (M::*load)();
  Step load_request[3], show_call[3], will_display[3], loaded[3], no_inventory[3], displayed[3],
      closed[3];
  // The interstitial moves back to high after a close or a failure at low and sets the tier
  // that loaded; the video interstitial keeps the tier that last showed or failed.
  bool keeps_tier;
  // The interstitial hurries the current mode's ad-break panel once it has loaded.
  bool hurries_ad_break;
  // The interstitial's show waits for initialisation and says when it is offline.
  bool show_checks_network;
};

namespace {

// Designated initialisers must keep the order in which the struct declares its fields. The
// no_inventory lines end in ":: " because OnFullScreenFailed appends the error text to them.
const InterstitialFamily kInterstitial{
    .name = "interstitial",
    .flags = {{&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low}},
    .events = {&M::mediumECPM, &M::lowEcpm},
    .object = {&M::interstitial, &M::interstitial2, &M::interstitial3},
    .id = {&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
           &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
           &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
    .status = &MediationHandler::iAdStatus,
    .load = &M::LoadInterstitial,
    .load_request = {{"QZ >> Admob:iad:LoadRequest_H_Ecpm", Ev::LoadInterstitialHighAd},
                     {"QZ >> Admob:iad:LoadRequest_M_Ecpm", Ev::LoadInterstitialMediumAd},
                     {"QZ >> Admob:iad:LoadRequest_L_Ecpm", Ev::LoadInterstitialLowAd}},
    .show_call = {{"QZ >> Admob:iad:ShowCall_H_Ecpm", Ev::ShowInterstitialAdHigh},
                  {"QZ >> Admob:iad:ShowCall_M_Ecmp", Ev::ShowInterstitialAdMedium},
                  {"QZ >> Admob:iad:ShowCall_L_Ecmp", Ev::ShowInterstitialAdLow}},
    .will_display = {{"QZ >> Admob:iad:WillDisplay", Ev::InterstitialAdWillDisplayHigh},
                     {"QZ >> Admob:iad:WillDisplay_M_Ecpm", Ev::InterstitialAdWillDisplayMedium},
                     {"QZ >> Admob:iad:WillDisplay", Ev::InterstitialAdWillDisplayLow}},
    .loaded = {{"QZ >> Admob:iad:Loaded_H_Ecpm", Ev::InterstitialAdLoadedHigh},
               {"QZ >> Admob:iad:Loaded_M_Ecpm", Ev::InterstitialAdLoadedMedium},
               {"QZ >> Admob:iad:Loaded_L_Ecpm", Ev::InterstitialAdLoadedLow}},
    .no_inventory = {{"QZ >> Admob:iad:NoInventory_H_Ecpm :: ", Ev::InterstitialAdNoInventoryHigh},
                     {"QZ >> Admob:iad:NoInventory_M_Ecpm :: ",
                      Ev::InterstitialAdNoInventoryMedium},
                     {"QZ >> Admob:iad:NoInventory_L_Ecpm :: ", Ev::InterstitialAdNoInventorylow}},
    .displayed = {{"QZ >> Admob:iad:Displayed_H_Ecpm", Ev::InterstitialAdDisplayedHigh},
                  {"QZ >> Admob:iad:Displayed_M_Ecpm", Ev::InterstitialAdDisplayedMedium},
                  {"QZ >> Admob:iad:Displayed_L_Ecpm", Ev::InterstitialAdDisplayedLow}},
    .closed = {{"QZ >> Admob:iad:Closed_H_Ecpm", Ev::InterstitialAdClosed_High_ECPM},
               {"QZ >> Admob:iad:Closed_M_Ecpm", Ev::InterstitialAdClosed_Medium_ECPM},
               {"QZ >> Admob:iad:Closed_L_Ecpm", Ev::InterstitialAdClosed_Low_ECPM}},
    .keeps_tier = false,
    .hurries_ad_break = true,
    .show_checks_network = true};

// Several lines here are the same for all three tiers, such as "Loaded" and "Closed"; for those
// only the event tells the tiers apart.
const InterstitialFamily kVideo{
    .name = "video",
    .flags = {{&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm}},
    .events = {&M::videomediumEcpm, &M::videoLowEcpm},
    .object = {&M::videoAd, &M::videoAd2, &M::videoAd3},
    .id = {&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
           &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
    .status = &MediationHandler::vAdStatus,
    .load = &M::LoadVideo,
    .load_request = {{"QZ >> Admob:vad:LoadRequest_H_ECPM", Ev::LoadVideoAd_High_ECPM},
                     {"QZ >> Admob:vad:LoadRequest_M_ECPM", Ev::LoadVideoAd_Medium_ECPM},
                     {"QZ >> Admob:vad:LoadRequest_L_ECPM", Ev::LoadVideoAd_Low_ECPM}},
    .show_call = {{"QZ >> Admob:vad:ShowCall_H_Ecpm", Ev::ShowVideoAd_H_ECPM},
                  {"QZ >> Admob:vad:ShowCall_M_Ecpm", Ev::ShowVideoAd_M_ECPM},
                  {"QZ >> Admob:vad:ShowCall_L_Ecpm", Ev::ShowVideoAd_L_ECPM}},
    .will_display = {{"QZ >> Admob:vad:WillDisplay", Ev::VideoAdWillDisplay_H_ECPM},
                     {"QZ >> Admob:vad:WillDisplay_M_Ecpm", Ev::VideoAdWillDisplay_M_ECPM},
                     {"QZ >> Admob:vad:WillDisplay_L_Ecpm", Ev::VideoAdWillDisplay_L_ECPM}},
    .loaded = {{"QZ >> Admob:vad:Loaded", Ev::VideoAdLoaded_H_ECPM},
               {"QZ >> Admob:vad:Loaded", Ev::VideoAdLoaded_M_ECPM},
               {"QZ >> Admob:vad:Loaded", Ev::VideoAdLoaded_L_ECPM}},
    .no_inventory = {{"QZ >> Admob:vad:NoInventory :: ", Ev::VideoAdNoInventory_H_ECPM},
                     {"QZ >> Admob:vad:NoInventory :: ", Ev::VideoAdNoInventory_M_ECPM},
                     {"QZ >> Admob:vad:NoInventory :: ", Ev::VideoAdNoInventory_L_ECPM}},
    .displayed = {{"QZ >> Admob:vad:Displayed_H_ECPM", Ev::VideoAdDisplayed_H_ECPM},
                  {"QZ >> Admob:vad:Displayed", Ev::VideoAdDisplayed_M_ECPM},
                  {"QZ >> Admob:vad:Displayed", Ev::VideoAdDisplayed_L_ECPM}},
    .closed = {{"QZ >> Admob:vad:Closed", Ev::VideoAdClosed_High_ECPM},
               {"QZ >> Admob:vad:Closed", Ev::VideoAdClosed_Medium_ECPM},
               {"QZ >> Admob:vad:Closed", Ev::VideoAdClosed_Low_ECPM}},
    .keeps_tier = true,
    .hurries_ad_break = false,
    .show_checks_network = false};

// Written over the ad-break panel's loading time once an interstitial has loaded.
constexpr float kHurriedLoadingTime = 5;

void Report(const InterstitialFamily::Step& s) {
  Logging::Log(s.line);
  AdmobGA_Helper::GA_Log(s.event);
}

// Relies on Tier counting High, Medium, Low from 0, the order of the family arrays.
int Index(Tier t) {
  return static_cast<int>(t);
}

}  // namespace

// Looks at the current tier only: an ad loaded at medium does not count while the flags say high.
// An empty slot is simply not ready.
bool M::IsReady(const InterstitialFamily& f) {
  const auto& ad = this->*f.object[Index(f.flags.current())];
  return ad && ad->IsLoaded();
}

bool M::IsInterstitialAdReady() {
  return IsReady(kInterstitial);
}
bool M::IsVideoAdReady() {
  return IsReady(kVideo);
}
void M::LoadInterstitial() {
  LoadFullScreen(kInterstitial);
}
void M::LoadVideo() {
  LoadFullScreen(kVideo);
}

// Requests an ad for the current tier only; lower tiers follow through the fallback events when a
// load fails. Any unmet condition returns without a log line and leaves the status alone, so it
// may be called freely.
void M::LoadFullScreen(const InterstitialFamily& f) {
  if (!isAdmobInitialized || IsReady(f) || *f.status == AdLoadingStatus::Loading ||
      AdTypes != AdType::Ad || !NetworkReachable() || !ConsentAnswered())
    return;
  const Tier t = f.flags.current();
  const auto& step = f.load_request[Index(t)];
  Logging::Log(step.line);
  // Registered before the request goes out, so that a failure finds the next attempt already in
  // place.
  f.events.register_after(t, Registration(f.load));
  AdmobGA_Helper::GA_Log(step.event);
  SubscribeFullScreen(f, t);
  // The handlers must be attached by now, and must not run inside LoadAd itself, because the
  // status is set to Loading after this call and would overwrite their result.
  if (auto& ad = this->*f.object[Index(t)]) ad->LoadAd(BuildRequest());
  *f.status = AdLoadingStatus::Loading;
}

// Each handler keeps the tier its object was subscribed for. The flags may have moved on by the
// time it runs, and the handlers compare the two to recognise a late result.
void M::SubscribeFullScreen(const InterstitialFamily& f, Tier t) {
  auto& ad = this->*f.object[Index(t)];
  // Objects are loaded again after a failure; a second subscription would run every action
  // twice.
  if (!FirstSubscription(ad)) return;
  // The handlers keep this pointer for as long as the ad lives, so the family must be one of the
  // constants above and never a temporary.
  const InterstitialFamily* fam = &f;
  ad->OnAdLoaded += OnMainThread<>([this, fam, t] { OnFullScreenLoaded(*fam, t); });
  ad->OnAdFailedToLoad += OnMainThread<sdk::ads::LoadAdError>(
      [this, fam, t](const sdk::ads::LoadAdError& e) { OnFullScreenFailed(*fam, t, e); });
  ad->OnAdOpening += OnMainThread<>([this, fam, t] { OnFullScreenOpening(*fam, t); });
  ad->OnAdClosed += OnMainThread<>([this, fam, t] { OnFullScreenClosed(*fam, t); });
}

// Being offline changes only what is reported: an ad that is already loaded is still shown. With
// nothing loaded, the show call is reported and nothing else happens; no request is started here.
void M::ShowInterstitial() {
  const auto& f = kInterstitial;
  if (!isAdmobInitialized || AdTypes != AdType::Ad) return;
  const Tier t = f.flags.current();
  if (NetworkReachable())
    Report(f.show_call[Index(t)]);
  else
    Report({"QZ >> Admob:iad:ShowCall:Offline", Ev::InterstialOffline});
  if (auto& ad = this->*f.object[Index(t)]; ad && ad->IsLoaded()) {
    Report(f.will_display[Index(t)]);
    ad->Show();
  }
}

// Works like ShowInterstitial without the initialisation and network checks. Before initialisation
// the slot test decides: a missing or unloaded ad leaves only the show-call report.
void M::ShowVideo() {
  const auto& f = kVideo;
  if (AdTypes != AdType::Ad) return;
  const Tier t = f.flags.current();
  Report(f.show_call[Index(t)]);
  if (auto& ad = this->*f.object[Index(t)]; ad && ad->IsLoaded()) {
    Report(f.will_display[Index(t)]);
    ad->Show();
  }
}

void M::OnFullScreenLoaded(const InterstitialFamily& f, Tier t) {
  // A result for a tier that is no longer current must not mark the family as loaded.
  if (f.flags.current() != t) return;
  *f.status = AdLoadingStatus::Loaded;
  Report(f.loaded[Index(t)]);
  // This tier has an ad, so the next lower tier's attempt is no longer wanted.
  f.events.withdraw_after(t);
  if (f.keeps_tier) return;
  f.flags.set(t);
  if (!f.hurries_ad_break) return;
  float* (*panel)() = nullptr;
  // Mode 0 picks the matching panel and mode 1 the sorting panel; any other mode has no panel to
  // hurry.
  switch (engine().store().get(core::keys::Mode)) {
    case 0:
      panel = WaitingPanels::interstitial_matching;
      break;
    case 1:
      panel = WaitingPanels::interstitial_sorting;
      break;
    default:
      break;
  }
  // Both the hook and the pointer it returns may be null; in either case nothing is written.
  if (float* loading_time = panel ? panel() : nullptr) *loading_time = kHurriedLoadingTime;
}

// Records the failure of the current tier and moves the family on. A failure reported for another
// tier is ignored, so it cannot push the flags down a second time.
void M::OnFullScreenFailed(const InterstitialFamily& f, Tier t, const sdk::ads::LoadAdError& e) {
  if (f.flags.current() != t) return;
  *f.status = AdLoadingStatus::NoInventory;
  const auto& step = f.no_inventory[Index(t)];
  Logging::Log(std::string(step.line) + e.ToString());
  AdmobGA_Helper::GA_Log(step.event);
  // The status has to leave Loading before this, or a fallback load started from here would be
  // refused by LoadFullScreen. The last argument is true for the interstitial, which returns to
  // high after a failure at low, and false for the video.
  StepDown(f.flags, f.events, t, !f.keeps_tier);
}

// Once an ad is on screen it is used up, so the status goes back to NotLoaded. The video ignores
// an opening from a tier that is not current, while the interstitial resets the status first and
// checks the tier afterwards.
void M::OnFullScreenOpening(const InterstitialFamily& f, Tier t) {
  const bool current = f.flags.current() == t;
  if (f.keeps_tier) {
    if (!current) return;
    *f.status = AdLoadingStatus::NotLoaded;
    Report(f.displayed[Index(t)]);
    return;
  }
  *f.status = AdLoadingStatus::NotLoaded;  // at any tier
  if (!current) return;
  Report(f.displayed[Index(t)]);
  f.events.withdraw_after(t);
}

// A shown ad is spent, so the tier gets a new object. The video subscribes the new object at once
// but neither requests an ad nor changes tier. The interstitial returns to high and requests
// straight away. Both send the closed event even when the tier is no longer current.
void M::OnFullScreenClosed(const InterstitialFamily& f, Tier t) {
  const bool current = f.flags.current() == t;
  const auto& step = f.closed[Index(t)];
  // The old ad is destroyed before its slot is overwritten. The new one uses the same tier's id
  // and starts without handlers.
  auto replace = [&] {
    auto& ad = this->*f.object[Index(t)];
    if (ad) ad->Destroy();
    ad = sdk_->NewInterstitialAd((*ADMOB_ID).*f.id[Index(t)]);
  };
  if (f.keeps_tier) {
    if (current) {
      replace();
      // The later LoadFullScreen also calls this, but FirstSubscription stops it from adding the
      // handlers again.
      SubscribeFullScreen(f, t);
      f.events.withdraw_after(t);
    }
    *f.status = AdLoadingStatus::NotLoaded;
    Report(step);
    return;
  }
  AdmobGA_Helper::GA_Log(step.event);
  *f.status = AdLoadingStatus::NotLoaded;
  if (!current) return;
  replace();
  f.events.withdraw_after(t);
  // Has to come before the load, which reads the current tier. After a close at low, for example,
  // the low slot gets a fresh object, the flags go to high, and the request goes out through the
  // high object. The fresh low object gets its handlers when low is next requested.
  f.flags.set(Tier::High);
  Logging::Log(step.line);
  // The next break should find its interstitial ready instead of waiting for one.
  (this->*f.load)();
}

}  // namespace ads
