// Rewarded formats. The rewarded video comes from three tiers and asks for the next one as soon
// as one closes; the rewarded interstitial has one ad unit and asks again after each dismissal.
// Both pay through NotifyReward, the action handed to the latest rewarded show call, on the
// main thread.

#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "engine/engine.h"

namespace ads {

using Ev = AdmobGAEvents;
using M = AdmobAdsManager;

namespace {

// One tier of the rewarded video: its slot in the manager, its ad-unit id, and for each step a log
// line followed by the event sent with it.
struct RewardedTier {
  std::shared_ptr<sdk::ads::RewardedAd> M::*object;
  std::string AdmobId::*id;
  const char* load_request;
  Ev load_event;
  const char* show_call;
  Ev show_event;
  const char* will_display;
  Ev will_display_event;
  const char* loaded;
  Ev loaded_event;
  const char* no_inventory;
  Ev no_inventory_event;
  const char* displayed;
  Ev displayed_event;
  const char* reward;
  Ev reward_event;
  const char* closed;
  Ev closed_event;
};

// Indexed by Tier, so the rows must stay high, medium, low. The values are matched to the fields
// by position: swapping two line-and-event pairs would still compile and report the wrong step.
const RewardedTier kRewarded[3] = {
    {&M::rewardBasedVideoHighEcpm, &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
     "QZ >> Admob:rad:LoadRequest_H_Ecpm", Ev::LoadRewardedAd_H_Ecpm, "QZ >> Admob:rad:ShowCall",
     Ev::ShowRewardedAd_H_Ecpm, "QZ >> Admob:rad:WillDisplay", Ev::RewardedAdWillDisplay_H_Ecpm,
     "QZ >> Admob:rad:Loaded_H_Ecpm", Ev::RewardedAdLoaded_H_Ecpm,
     "QZ >> Admob:rad:NoInventory_H_Ecpm :: ", Ev::RewardedAdNoInventory_H_ECPM,
     "QZ >> Admob:rad:Displayed_H_Ecpm", Ev::RewardedAdDisplayed_H_Ecpm,
     "QZ >> give reward to user after watching rAd_H_Ecpm", Ev::RewardedAdReward_H_ECPM,
     "QZ >> Admob:rad:Closed_H_Ecpm", Ev::RewardedAdClosed_H_ECPM},
    {&M::rewardBasedVideoMediumEcpm, &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
     "QZ >> Admob:rad:LoadRequest_M_Ecpm", Ev::LoadRewardedAd_M_Ecpm,
     "QZ >> Admob:rad:ShowCall_M_Ecpm", Ev::ShowRewardedAd_M_Ecpm,
     "QZ >> Admob:rad:WillDisplay_M_Ecpm", Ev::RewardedAdWillDisplay_M_Ecpm,
     "QZ >> Admob:rad:Loaded_M_Ecpm", Ev::RewardedAdLoaded_M_Ecpm,
     "QZ >> Admob:rad:NoInventory_M_Ecpm :: ", Ev::RewardedAdNoInventory_M_ECPM,
     "QZ >> Admob:rad:Displayed_M_Ecpm", Ev::RewardedAdDisplayed_M_Ecpm,
     "QZ >> give reward to user after watching rAd_M_Ecpm", Ev::RewardedAdReward_M_ECPM,
     "QZ >> Admob:rad:Closed", Ev::RewardedAdClosed_M_ECPM},
    {&M::rewardBasedVideoLowEcpm, &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM,
     "QZ >> Admob:rad:LoadRequest_L_Ecpm", Ev::LoadRewardedAd_L_Ecpm,
     "QZ >> Admob:rad:ShowCall_L_Ecpm", Ev::ShowRewardedAd_L_Ecpm,
     "QZ >> Admob:rad:WillDisplay_L_Ecpm", Ev::RewardedAdWillDisplay_L_Ecpm,
     "QZ >> Admob:rad:Loaded_L_Ecpm", Ev::RewardedAdLoaded_L_Ecpm,
     "QZ >> Admob:rad:NoInventory_L_Ecpm :: ", Ev::RewardedAdNoInventory_L_ECPM,
     "QZ >> Admob:rad:Displayed_L_ecpm", Ev::RewardedAdDisplayed_L_Ecpm,
     "QZ >> give reward to user after watching rAd_L_Ecpm", Ev::RewardedAdReward_L_ECPM,
     "QZ >> Admob:rad:Closed_L_Ecpm", Ev::RewardedAdClosed_L_ECPM},
};

// The object is const, yet set changes the tier, because it holds pointers to the manager's static
// flags. The tier is therefore shared state, not a copy.
const TierFlags kRewardedFlags{
    {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm}};
// The events that carry the next attempt: the first for medium after high fails, the second for
// low after medium fails.
const Fallbacks kRewardedEvents{&M::RewardVideoMediumECPM, &M::RewardVideoLowECPM};

constexpr float kHurriedLoadingTime = 5;

const RewardedTier& Row(Tier t) {
  return kRewarded[static_cast<int>(t)];
}

// Runs the stored action, if there is one, and leaves it in place; the next rewarded show call
// replaces it.
void Pay() {
  if (M::NotifyReward) M::NotifyReward();
}

}  // namespace

// Returns the slot itself by reference, so callers can also put a new ad into it.
std::shared_ptr<sdk::ads::RewardedAd>& M::RewardedObject(Tier t) {
  return this->*Row(t).object;
}

// Like the interstitial check, this counts only the current tier's object; an ad held at another
// tier does not make the format ready.
bool M::IsRewardedAdReady() {
  const auto& ad = RewardedObject(kRewardedFlags.current());
  return ad && ad->IsLoaded();
}

// Requests the current tier, unless an ad is ready, a request is running or a condition is unmet;
// then it returns without a trace. Called again as a fallback, it reads the new current tier and
// so works its way down.
void M::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
      AdTypes != AdType::Ad || !NetworkReachable() || !ConsentAnswered())
    return;
  const Tier t = kRewardedFlags.current();
  // Exactly one lower tier is armed at a time. At high the medium event gets this method and the
  // low one is emptied; at medium it is the other way round, so the spent medium registration
  // cannot fire again. At low nothing lower is left to arm.
  switch (t) {
    case Tier::High:
      RewardVideoMediumECPM.append(Registration(&M::LoadRewardedVideo));
      RewardVideoLowECPM.withdraw();
      break;
    case Tier::Medium:
      RewardVideoMediumECPM.withdraw();
      RewardVideoLowECPM.append(Registration(&M::LoadRewardedVideo));
      break;
    case Tier::Low:
      break;
  }
  Logging::Log(Row(t).load_request);
  AdmobGA_Helper::GA_Log(Row(t).load_event);
  // Comes before LoadAd so that no result can arrive without a handler.
  SubscribeRewarded(t);
  if (auto& ad = RewardedObject(t)) ad->LoadAd(BuildRequest());
  rAdStatus = AdLoadingStatus::Loading;
}

// Each handler carries the tier it was made for, and the On... methods below drop calls whose tier
// is no longer current.
void M::SubscribeRewarded(Tier t) {
  auto& ad = RewardedObject(t);
  // A tier's object is loaded again after a failure; subscribing it twice would pay twice.
  if (!FirstSubscription(ad)) return;
  ad->OnAdLoaded += OnMainThread<>([this, t] { OnRewardedLoaded(t); });
  ad->OnAdFailedToLoad += OnMainThread<sdk::ads::LoadAdError>(
      [this, t](const sdk::ads::LoadAdError& e) { OnRewardedFailed(t, e); });
  ad->OnAdOpening += OnMainThread<>([this, t] { OnRewardedOpening(t); });
  ad->OnAdFailedToShow += OnMainThread<sdk::ads::AdError>(
      [this, t](const sdk::ads::AdError&) { OnRewardedFailedToShow(t); });
  ad->OnUserEarnedReward +=
      OnMainThread<sdk::ads::Reward>([this, t](const sdk::ads::Reward&) { OnRewardedEarned(t); });
  ad->OnAdClosed += OnMainThread<>([this, t] { OnRewardedClosed(t); });
}

void M::ShowRewardedVideo(RewardUserDelegate _delegate) {
  if (!isAdmobInitialized || AdTypes != AdType::Ad) return;
  const Tier t = kRewardedFlags.current();
  Logging::Log(Row(t).show_call);
  // Stored before the readiness check, so a show call replaces the previous action even when there
  // is no ad to show. It must also be in place before Show, since the reward handler pays through
  // it.
  NotifyReward = std::move(_delegate);
  AdmobGA_Helper::GA_Log(Row(t).show_event);
  if (auto& ad = RewardedObject(t); ad && ad->IsLoaded()) {
    Logging::Log(Row(t).will_display);
    AdmobGA_Helper::GA_Log(Row(t).will_display_event);
    ad->Show();
  }
}

void M::ShowRewardedVideoBtnEvent() {
  // The action stays in NotifyReward and may outlive the manager, so it checks the life token
  // before using `this`.
  ShowRewardedVideo([this, life = life()] {
    if (!life.expired()) EventGiveReward();
  });
}

void M::EventGiveReward() {
  Logging::Log("Reward Successfully Given!");
}

// Marks the format loaded and drops the pending lower-tier attempt. The waiting panel's time is
// shortened only if a hook is set and it returns a pointer.
void M::OnRewardedLoaded(Tier t) {
  if (kRewardedFlags.current() != t) return;
  kRewardedEvents.withdraw_after(t);
  rAdStatus = AdLoadingStatus::Loaded;
  Logging::Log(Row(t).loaded);
  AdmobGA_Helper::GA_Log(Row(t).loaded_event);
  kRewardedFlags.set(t);
  if (float* loading_time =
          WaitingPanels::rewarded_loading ? WaitingPanels::rewarded_loading() : nullptr)
    *loading_time = kHurriedLoadingTime;
}

// Passes the failure on to the next tier. The status becomes NoInventory first, because
// LoadRewardedVideo refuses to start while it is still Loading.
void M::OnRewardedFailed(Tier t, const sdk::ads::LoadAdError& e) {
  if (kRewardedFlags.current() != t) return;
  rAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(std::string(Row(t).no_inventory) + e.ToString());
  AdmobGA_Helper::GA_Log(Row(t).no_inventory_event);
  // Only the low tier gets a new object after a failure. High and medium keep theirs, handlers
  // included, and load them again. The new object is subscribed by the next LoadRewardedVideo that
  // runs at low.
  if (t == Tier::Low) RewardedObject(t) = sdk_->NewRewardedAd(ADMOB_ID->*Row(t).id);
  // With true as the last argument, a failure at low sends the flags back to high, as for the
  // interstitial.
  StepDown(kRewardedFlags, kRewardedEvents, t, true);
}

void M::OnRewardedOpening(Tier t) {
  if (kRewardedFlags.current() != t) return;
  kRewardedEvents.withdraw_after(t);
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(Row(t).displayed);
  AdmobGA_Helper::GA_Log(Row(t).displayed_event);
}

// Only resets the status and logs. The object and the tier stay as they are, and no new request is
// made.
void M::OnRewardedFailedToShow(Tier t) {
  if (kRewardedFlags.current() != t) return;
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log("QZ >> Admob:rad:FailedToShow");
}

// Has to run before OnRewardedClosed for the same ad: closing sets the tier back to high, and a
// reward from medium or low arriving after that would be dropped by the tier check.
void M::OnRewardedEarned(Tier t) {
  if (kRewardedFlags.current() != t) return;
  Logging::Log(Row(t).reward);
  Pay();
  AdmobGA_Helper::GA_Log(Row(t).reward_event);
  kRewardedEvents.withdraw_after(t);
}

// Prepares the next ad once the current one is closed; the reward is not paid here but in
// OnRewardedEarned.
void M::OnRewardedClosed(Tier t) {
  if (kRewardedFlags.current() != t) return;
  kRewardedEvents.withdraw_after(t);
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(Row(t).closed);
  AdmobGA_Helper::GA_Log(Row(t).closed_event);
  // The order matters: new object, then high, then load. After a close at medium, medium gets a
  // fresh object and the request goes to high. After a close at high, the request already uses the
  // fresh object, which is not loaded and so passes the readiness check.
  RewardedObject(t) = sdk_->NewRewardedAd(ADMOB_ID->*Row(t).id);
  kRewardedFlags.set(Tier::High);
  LoadRewardedVideo();
}

// Rewarded interstitial.

bool M::IsRewardedInterstitialAdReady() {
  // Needs both the object and the flag: once the ad has been presented the object is still held,
  // but the flag is false.
  return rewardedInterstitialAd && rewardedInterstitialLoaded;
}

// Unlike the tiered formats, this asks the SDK for a new ad object each time and receives it in a
// callback. The first group of refusals is logged; a missing network or consent answer returns
// silently.
void M::LoadRewardedInterstitial() {
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() ||
      riAdStatus == AdLoadingStatus::Loading || AdTypes == AdType::NoAd) {
    Logging::Log("QZ >> Returning from Loading Rewarded Interstitial");
    Logging::Log(std::string("QZ >> The Value of IsRewardedInterstitialAdReady is: ") +
                 (IsRewardedInterstitialAdReady() ? "True" : "False"));
    return;
  }
  if (!NetworkReachable() || !ConsentAnswered()) return;
  Logging::Log("QZ >> Admob:riad:LoadRequest");
  AdmobGA_Helper::GA_Log(Ev::LoadRewardedInterstitialAd);
  // The SDK completes on its own thread; the result is handed to the main thread, which owns
  // the held ad and the flags.
  auto done = [sdk = sdk_, life = life(), this](
                  std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                  std::optional<sdk::ads::LoadAdError> error) {
    // The life token is tested when the queued action runs, not when it is queued, because the
    // manager may be destroyed in between.
    sdk->ExecuteInUpdate([life, this, ad = std::move(ad), error = std::move(error)] {
      if (!life.expired()) adLoadCallback(ad, error);
    });
  };
  sdk_->LoadRewardedInterstitialAd(ADMOB_ID->ADMOB_REWARDED_INTERSTITIAL_AD_ID, BuildRequest(),
                                   std::move(done));
  // Set after the call without harm: the result is only queued for a later update, so it cannot be
  // overwritten here.
  riAdStatus = AdLoadingStatus::Loading;
}

// Takes the result on the main thread. An error and a missing ad are treated alike: the held ad
// and its flag are left alone and only the status changes.
void M::adLoadCallback(std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                       std::optional<sdk::ads::LoadAdError> error) {
  if (error || !ad) {
    // Left at Loading, the status would refuse every later request for good.
    riAdStatus = AdLoadingStatus::NoInventory;
    return;
  }
  rewardedInterstitialAd = ad;
  // Each handler writes its line at once, where the SDK calls it, and hands the rest over.
  auto now_then = [this](const char* line, std::function<void()> later) {
    // The follow-up is wrapped for the main thread once, when the handler is made. Keeping the
    // bare pointer to the line is fine because the callers pass string literals.
    return [line, later = OnMainThread<>(std::move(later))] {
      Logging::Log(line);
      later();
    };
  };
  // This event passes an error while now_then returns a handler without arguments, so a small
  // lambda takes the error and drops it.
  ad->OnAdFailedToPresentFullScreenContent +=
      [h = now_then("Rewarded interstitial ad has failed to present.", [] {
         riAdStatus = AdLoadingStatus::NotLoaded;
         Logging::Log("QZ >> Admob:riad:FailedToShow");
       })](const sdk::ads::AdError&) { h(); };
  ad->OnAdDidPresentFullScreenContent +=
      now_then("Rewarded interstitial ad has presented.", [this] {
        riAdStatus = AdLoadingStatus::NotLoaded;
        // The held ad is used up now. Without this, the readiness check would stay true and
        // LoadRewardedInterstitial after the dismissal would refuse to run.
        rewardedInterstitialLoaded = false;
        Logging::Log("QZ >> Admob:riad:Displayed");
        AdmobGA_Helper::GA_Log(Ev::RewardedInterstitialAdDisplayed);
      });
  ad->OnAdDidDismissFullScreenContent +=
      now_then("Rewarded interstitial ad has dismissed presentation.", [this] {
        riAdStatus = AdLoadingStatus::NotLoaded;
        Logging::Log("QZ >> Admob:riad:Closed");
        AdmobGA_Helper::GA_Log(Ev::RewardedInterstitialAdClosed);
        // Queued, so it runs after this action and the new request below.
        sdk_->ExecuteInUpdate([life = life()] {
          // Runs in a later update, so the manager may be gone by then; in that case neither the
          // reward nor its event follows.
          if (life.expired()) return;
          Logging::Log("QZ >> give reward to user after watching riAd");
          Pay();
          AdmobGA_Helper::GA_Log(Ev::RewardedInterstitialAdReward);
        });
        // The status was set to NotLoaded and the loaded flag cleared before this, so the new
        // request is not refused.
        LoadRewardedInterstitial();
      });
  ad->OnPaidEvent += [](const sdk::ads::AdValue&) {
    Logging::Log("Rewarded interstitial ad has received a paid event.");
  };
  Logging::Log("QZ >> Admob:riad:Loaded");
  rewardedInterstitialLoaded = true;
}

// Replaces the stored reward action before checking for an ad, so the previous action is gone even
// when nothing is shown. The callback given to Show does nothing, because paying there as well
// would give the reward twice.
void M::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
  Logging::Log("QZ >> Admob:riad:ShowCall");
  NotifyReward = std::move(_delegate);
  AdmobGA_Helper::GA_Log(Ev::ShowRewardedInterstitialAd);
  if (!rewardedInterstitialAd) return;
  Logging::Log("QZ >> Admob:riad:WillDisplay");
  AdmobGA_Helper::GA_Log(Ev::RewardedInterstitialAdWillDisplay);
  rewardedInterstitialAd->Show([](const sdk::ads::Reward&) { /* paid on dismissal instead */ });
}

}  // namespace ads
