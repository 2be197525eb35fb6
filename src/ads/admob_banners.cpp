// The four banner formats (small banner, medium rectangle, adaptive and smart banner), each from
// three tiers. A load creates a new banner object for the current tier, requests it and hides
// it; a show puts the tier's object at the asked position. One implementation serves all four;
// the table says where they differ.

#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "engine/engine.h"

namespace ads {

using Ev = AdmobGAEvents;
using M = AdmobAdsManager;
using sdk::ads::AdPosition;
using sdk::ads::AdSize;

// One row of the table behind the shared banner code. The address of a row is the format's
// identity: bannerWanted_ is keyed by it and the SDK callbacks hold on to it, so rows must outlive
// the callbacks and must not be copied on the way through.
struct BannerFormat {
  const char* tag;  // log lines read "QZ >> Admob:" + tag + ":" + text
  int stem;         // place of the format in the event runs: small, adaptive, smart, medium
  TierFlags flags;
  Fallbacks events;
  std::shared_ptr<sdk::ads::BannerView> M::*object[3];
  std::string AdmobId::*id[3];
  AdSize::Kind size;
  AdPosition created_at;
  // Each row sets just one of these two pointers. Loaded() takes the shared one when it is there
  // and otherwise goes through the manager's member, so a row with neither would dereference null.
  bool* shared_loaded;      // process-wide loaded flag, or null ...
  bool M::*manager_loaded;  // ... for one kept by the manager
  AdLoadingStatus* status;
  // Written to *status by a failed load: NotLoaded for the medium rectangle, NoInventory for the
  // other three.
  AdLoadingStatus status_after_failure;
  void (M::*load)();
  // Set for the small banner and medium rectangle, whose loads return early until
  // isAdmobInitialized. The other two may load sooner, but ShowBanner still refuses every format
  // until then.
  bool load_waits_for_init;
  bool reports_paid;
  bool low_failure_back_to_high;
  bool loaded_sets_tier;
  bool opening_sets_tier;  // at high and low only
  bool close_back_to_high;
  bool hides_every_tier;   // else only the current tier's object
  bool show_loads_at_low;  // a show at low with no object there requests one
  // Texts after the tag; null where the step writes no line.
  const char* load_request[3];
  const char* loaded[3];
  const char* displayed[3];
  const char* closed[3];
  const char* will_display[3];
  const char* not_created;
};

namespace {

// The texts end in " :: " because OnBannerFailed appends the SDK's error to them.
const char* const kNoInventory[3] = {
    "NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "};
const char* const kShowCall[3] = {"ShowCall_H_Ecpm", "ShowCall_M_Ecpm", "ShowCall_L_Ecpm"};

const BannerFormat kSmallBanner{
    .tag = "smallBanner",
    .stem = 0,
    .flags = {{&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm}},
    .events = {&M::SmallBannerMediumECPM, &M::SmallBannerLowEcpm},
    .object = {&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM},
    .id = {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
           &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    .size = AdSize::Kind::Banner,
    .created_at = AdPosition::TopLeft,
    .shared_loaded = &M::isSmallBannerLoaded,
    .manager_loaded = nullptr,
    .status = &MediationHandler::smallBannerStatus,
    .status_after_failure = AdLoadingStatus::NoInventory,
    .load = &M::LoadSmallBanner,
    .load_waits_for_init = true,
    .reports_paid = false,
    .low_failure_back_to_high = true,
    .loaded_sets_tier = true,
    .opening_sets_tier = false,
    .close_back_to_high = true,
    .hides_every_tier = true,
    .show_loads_at_low = false,
    .load_request = {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
    .loaded = {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
    .displayed = {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
    .closed = {"Closed_H_Ecpm", "Closed_M_Ecpm", "Closed_L_Ecpm"},
    .will_display = {"WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
    .not_created = nullptr};

// The loaded text at low is null, so a load at that tier writes no log line while its analytics
// event still goes out.
const BannerFormat kMediumBanner{
    .tag = "mediumBanner",
    .stem = 3,
    .flags = {{&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm,
               &M::MediumBanner_Low_Ecpm}},
    .events = {&M::MediumbannerMediumEcpm, &M::MediumbannerLowEcpm},
    .object = {&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm},
    .id = {&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
           &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
           &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
    .size = AdSize::Kind::MediumRectangle,
    .created_at = AdPosition::BottomLeft,
    .shared_loaded = &M::isMediumBannerLoaded,
    .manager_loaded = nullptr,
    .status = &MediationHandler::mediumBannerStatus,
    .status_after_failure = AdLoadingStatus::NotLoaded,
    .load = &M::LoadMediumBanner,
    .load_waits_for_init = true,
    .reports_paid = false,
    .low_failure_back_to_high = true,
    .loaded_sets_tier = true,
    .opening_sets_tier = true,
    .close_back_to_high = true,
    .hides_every_tier = true,
    .show_loads_at_low = false,
    .load_request = {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
    .loaded = {"Loaded_H_Ecpm", "Loaded_M_Ecpm", nullptr},
    .displayed = {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
    .closed = {"Closed", "Closed", "Closed"},
    .will_display = {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
    .not_created = nullptr};

// Requests the same three ad unit ids as the small and smart banners, but keeps its own view
// objects, tier flags and status, so the three formats step through their tiers independently.
const BannerFormat kAdaptiveBanner{
    .tag = "smallAdaptiveBanner",
    .stem = 1,
    .flags = {{&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
               &M::SmallAdaptiveBanner_Low_Ecpm}},
    .events = {&M::SmallAdaptivebannerMediumEcpm, &M::SmallAdaptivebannerLowEcpm},
    .object = {&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm,
               &M::SmallAdaptiveBannerLowEcpm},
    .id = {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
           &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    .size = AdSize::Kind::AnchoredAdaptive,
    .created_at = AdPosition::Top,
    .shared_loaded = nullptr,
    .manager_loaded = &M::isSmallAdaptiveBannerLoaded,
    .status = &MediationHandler::smallAdaptiveBannerStatus,
    .status_after_failure = AdLoadingStatus::NoInventory,
    .load = &M::LoadSmallAdaptiveBanner,
    .load_waits_for_init = false,
    .reports_paid = true,
    .low_failure_back_to_high = false,
    .loaded_sets_tier = false,
    .opening_sets_tier = false,
    .close_back_to_high = false,
    .hides_every_tier = true,
    .show_loads_at_low = true,
    .load_request = {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
    .loaded = {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
    .displayed = {"Displayed_H_Ecpm", nullptr, "Displayed_L_Ecpm"},
    .closed = {"Closed", "Closed", "Closed"},
    .will_display = {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
    .not_created = "AdNotLoaded_L_Ecpm"};

// With stem 2, the events of this format start six places into each run of twelve.
const BannerFormat kSmartBanner{
    .tag = "smallSmartBanner",
    .stem = 2,
    .flags = {{&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm,
               &M::SmallSmartBanner_Low_Ecpm}},
    .events = {&M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm},
    .object = {&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm,
               &M::SmallSmartBannerLowEcpm},
    .id = {&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
           &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    .size = AdSize::Kind::SmartBanner,
    .created_at = AdPosition::Top,
    .shared_loaded = nullptr,
    .manager_loaded = &M::isSmallSmartBannerLoaded,
    .status = &MediationHandler::smallSmartBannerStatus,
    .status_after_failure = AdLoadingStatus::NoInventory,
    .load = &M::LoadSmallSmartBanner,
    .load_waits_for_init = false,
    .reports_paid = true,
    .low_failure_back_to_high = false,
    .loaded_sets_tier = false,
    .opening_sets_tier = false,
    .close_back_to_high = false,
    .hides_every_tier = false,
    .show_loads_at_low = true,
    .load_request = {"LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
    .loaded = {"Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"},
    .displayed = {"Displayed", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
    .closed = {"Closed", "Closed", "Closed"},
    .will_display = {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
    .not_created = "AdNotLoaded"};

// The banner events come in runs of three tiers per format, the formats in stem order.
static_assert(static_cast<int>(Ev::LoadMediumBanner_L_Ecpm) ==
              static_cast<int>(Ev::LoadSmallBanner_H_Ecpm) + 11);
// Four formats of three tiers make twelve events; the last one, the medium rectangle at low, sits
// at 3 * 3 + 2 = 11.
static_assert(static_cast<int>(Ev::MediumBannerDisplayed_L_Ecpm) ==
              static_cast<int>(Ev::SmallBannerDisplayed_H_Ecpm) + 11);
// Clicks have one event per format and none per tier, so the distance here is the stem alone.
static_assert(static_cast<int>(Ev::MediumBannerClicked) ==
              static_cast<int>(Ev::SmallBannerClicked) + 3);
static_assert(static_cast<int>(Ev::MediumBannerClosed_L_Ecpm) ==
              static_cast<int>(Ev::SmallBannerClosed_H_Ecpm) + 11);

// Finds an event by arithmetic from the first of its run: the smart banner (stem 2) at medium (1)
// is 3 * 2 + 1 = 7 places after the small banner at high. The load, show, loaded, no-inventory,
// displayed and closed runs must all keep this order; a new event put inside a run shifts what is
// reported after it.
Ev Event(Ev first, const BannerFormat& f, Tier t) {
  return static_cast<Ev>(static_cast<int>(first) + 3 * f.stem + static_cast<int>(t));
}

// A null text means the step stays silent, which lets callers pass table entries without checking
// them.
void Line(const BannerFormat& f, const char* text, const std::string& more = {}) {
  if (text) Logging::Log(std::string("QZ >> Admob:") + f.tag + ":" + text + more);
}

// Returns a reference so that the same helper serves the check in LoadBanner and the writes in the
// completion handlers.
bool& Loaded(M& m, const BannerFormat& f) {
  return f.shared_loaded ? *f.shared_loaded : m.*f.manager_loaded;
}

// The adaptive size leaves the switch and is built by the last return, which also keeps a return
// on every path.
AdSize SizeOf(AdSize::Kind k) {
  switch (k) {
    case AdSize::Kind::Banner:
      return AdSize::Banner();
    case AdSize::Kind::MediumRectangle:
      return AdSize::MediumRectangle();
    case AdSize::Kind::SmartBanner:
      return AdSize::SmartBanner();
    case AdSize::Kind::AnchoredAdaptive:
      break;
  }
  // The adaptive size is worked out for portrait and the SDK's screen-width constant, whatever way
  // the device is held at the time.
  return AdSize::AnchoredAdaptive(sdk::ads::ScreenOrientation::Portrait, sdk::ads::kScreenWidthDp);
}

// Covers the four BannerPosition values by name; a value outside them ends up at the top.
AdPosition ToSdk(BannerPosition p) {
  switch (p) {
    case BannerPosition::Top:
      return AdPosition::Top;
    case BannerPosition::Bottom:
      return AdPosition::Bottom;
    case BannerPosition::TopLeft:
      return AdPosition::TopLeft;
    case BannerPosition::BottomLeft:
      return AdPosition::BottomLeft;
  }
  return AdPosition::Top;
}

// Relies on the tiers counting High 0, Medium 1, Low 2, the order in which every three-element
// array of the table is written.
int Index(Tier t) {
  return static_cast<int>(t);
}

}  // namespace

// The ready checks report the format's loaded flag and not a tier: OnBannerLoaded sets it and
// OnBannerFailed clears it. Hiding a banner leaves it as it was.
bool M::IsSmallBannerReady() {
  return isSmallBannerLoaded;
}
bool M::IsMediumBannerReady() {
  return isMediumBannerLoaded;
}
bool M::IsSmallAdaptiveBannerReady() {
  return isSmallAdaptiveBannerLoaded;
}
bool M::IsSmallSmartBannerReady() {
  return isSmallSmartBannerLoaded;
}

// These wrappers take no arguments because the table stores them as member pointers in load, for
// the fallback registration and for the show that requests at low.
void M::LoadSmallBanner() {
  LoadBanner(kSmallBanner);
}
void M::LoadMediumBanner() {
  LoadBanner(kMediumBanner);
}
void M::LoadSmallAdaptiveBanner() {
  LoadBanner(kAdaptiveBanner);
}
void M::LoadSmallSmartBanner() {
  LoadBanner(kSmartBanner);
}

// A show may come before the ad does: the position is remembered and used when the load completes.
void M::ShowSmallBanner(BannerPosition pos) {
  ShowBanner(kSmallBanner, pos);
}
void M::ShowMediumBanner(BannerPosition pos) {
  ShowBanner(kMediumBanner, pos);
}
void M::ShowSmallAdaptiveBanner(BannerPosition pos) {
  ShowBanner(kAdaptiveBanner, pos);
}
void M::ShowSmallSmartBanner(BannerPosition pos) {
  ShowBanner(kSmartBanner, pos);
}

void M::HideSmallBannerEvent() {
  HideBanner(kSmallBanner);
}
void M::HideMediumBannerEvent() {
  HideBanner(kMediumBanner);
}
void M::HideSmallAdaptiveBannerEvent() {
  HideBanner(kAdaptiveBanner);
}
void M::HideSmallSmartBannerEvent() {
  HideBanner(kSmartBanner);
}

// Starts a request for the current tier unless something stands against it: an ad already loaded,
// a status of Loading, an ad type other than Ad, no network or no consent answer. It returns
// silently in those cases, so callers can ask freely.
void M::LoadBanner(const BannerFormat& f) {
  if ((f.load_waits_for_init && !isAdmobInitialized) || Loaded(*this, f) ||
      *f.status == AdLoadingStatus::Loading || AdTypes != AdType::Ad || !NetworkReachable() ||
      !ConsentAnswered())
    return;
  // Read once, so that the registration, the log lines, the slot and the callbacks all speak of
  // the same tier even if the flags move later.
  const Tier t = f.flags.current();
  // The fallback loader is registered before the request goes out, so it is in place should the
  // load fail. The loaded, opening, closed and paid handlers withdraw it again.
  f.events.register_after(t, Registration(f.load));
  Line(f, f.load_request[Index(t)]);
  AdmobGA_Helper::GA_Log(Event(Ev::LoadSmallBanner_H_Ecpm, f, t));
  // A reference to the manager's slot, so the assignment below replaces the held object itself.
  auto& banner = this->*f.object[Index(t)];
  // The old view is destroyed while the slot still points to it; after the assignment the manager
  // could no longer reach it.
  if (banner) banner->Destroy();
  banner = sdk_->NewBannerView((*ADMOB_ID).*f.id[Index(t)], SizeOf(f.size), f.created_at);
  // Handlers go on before LoadAd so that no completion can arrive unheard.
  SubscribeBanner(f, t, *banner);
  banner->LoadAd(BuildRequest());
  // A banner would otherwise appear by itself once filled. It stays hidden until ShowBanner, or
  // OnBannerLoaded for a remembered wish, shows it.
  banner->Hide();
}

// Binds each callback to the tier it was requested for. The handlers compare that tier with the
// current one and drop events from a view whose tier has been left.
void M::SubscribeBanner(const BannerFormat& f, Tier t, sdk::ads::BannerView& b) {
  // The lambdas capture this pointer by value; capturing the parameter by reference or copying the
  // row would lose the address that bannerWanted_ is keyed by.
  const BannerFormat* fmt = &f;
  b.OnAdLoaded += OnMainThread<>([this, fmt, t] { OnBannerLoaded(*fmt, t); });
  b.OnAdFailedToLoad += OnMainThread<sdk::ads::LoadAdError>(
      [this, fmt, t](const sdk::ads::LoadAdError& e) { OnBannerFailed(*fmt, t, e); });
  b.OnAdOpening += OnMainThread<>([this, fmt, t] { OnBannerOpening(*fmt, t); });
  b.OnAdClosed += OnMainThread<>([this, fmt, t] { OnBannerClosed(*fmt, t); });
  if (f.reports_paid)
    b.OnPaidEvent += OnMainThread<sdk::ads::AdValue>(
        [this, fmt, t](const sdk::ads::AdValue&) { OnBannerPaid(*fmt, t); });
}

void M::ShowBanner(const BannerFormat& f, BannerPosition pos) {
  if (!isAdmobInitialized || AdTypes != AdType::Ad) return;
  const Tier t = f.flags.current();
  Line(f, kShowCall[Index(t)]);
  AdmobGA_Helper::GA_Log(Event(Ev::ShowSmallBanner_H_Ecpm, f, t));
  // Noted before looking at the object, so the wish survives when there is no ad yet. A second
  // show overwrites the position.
  bannerWanted_[&f] = pos;
  if (auto& banner = this->*f.object[Index(t)]) {
    if (!banner->IsLoaded()) return;  // placed when its ad arrives
    Line(f, f.will_display[Index(t)]);
    banner->Hide();
    banner->Show();
    banner->SetPosition(ToSdk(pos));
  } else if (f.show_loads_at_low && t == Tier::Low) {
    // Reached by the adaptive and smart banners only. Since the wish is already noted, a show at
    // Bottom with an empty low slot requests an ad, and OnBannerLoaded then places it at Bottom.
    Line(f, f.not_created);
    (this->*f.load)();
  }
}

// Forgetting the wish comes first: an ad still on its way then finds no entry in OnBannerLoaded
// and stays hidden. The view is kept, so a later show can use it again.
void M::HideBanner(const BannerFormat& f) {
  bannerWanted_.erase(&f);
  auto hide = [&](Tier t) {
    if (auto& banner = this->*f.object[Index(t)]) {
      Line(f, "Hide");
      banner->Hide();
    }
  };
  if (!f.hides_every_tier) return hide(f.flags.current());
  for (Tier t : kTiers) hide(t);
}

// Raising the loaded flag makes LoadBanner turn further requests away until a failure clears it.
void M::OnBannerLoaded(const BannerFormat& f, Tier t) {
  if (f.flags.current() != t) return;
  *f.status = AdLoadingStatus::Loaded;
  Loaded(*this, f) = true;
  Line(f, f.loaded[Index(t)]);
  AdmobGA_Helper::GA_Log(Event(Ev::SmallBannerLoaded_H_Ecpm, f, t));
  f.events.withdraw_after(t);
  if (f.loaded_sets_tier) f.flags.set(t);
  // A screen asked for it before it came: it goes up now.
  if (auto wanted = bannerWanted_.find(&f); wanted != bannerWanted_.end())
    if (auto& banner = this->*f.object[Index(t)]) {
      // The entry stays in the map after use, so a further loaded event from the same view places
      // the banner again until HideBanner removes it.
      Line(f, f.will_display[Index(t)]);
      banner->Show();
      banner->SetPosition(ToSdk(wanted->second));
    }
}

// The status and the loaded flag are reset before StepDown because LoadBanner refuses while the
// flag is set or the status is Loading, and a load at the next tier would be turned away.
void M::OnBannerFailed(const BannerFormat& f, Tier t, const sdk::ads::LoadAdError& e) {
  if (f.flags.current() != t) return;
  *f.status = f.status_after_failure;
  Loaded(*this, f) = false;
  Line(f, kNoInventory[Index(t)], e.ToString());
  AdmobGA_Helper::GA_Log(Event(Ev::SmallBannerNoInventory_H_Ecpm, f, t));
  StepDown(f.flags, f.events, t, f.low_failure_back_to_high);
}

void M::OnBannerOpening(const BannerFormat& f, Tier t) {
  if (f.flags.current() != t) return;
  Line(f, f.displayed[Index(t)]);
  AdmobGA_Helper::GA_Log(Event(Ev::SmallBannerDisplayed_H_Ecpm, f, t));
  f.events.withdraw_after(t);
  // Only the medium rectangle asks for this, and an opening at medium leaves the flags alone.
  if (f.opening_sets_tier && t != Tier::Medium) f.flags.set(t);
}

void M::OnBannerClosed(const BannerFormat& f, Tier t) {
  if (f.flags.current() != t) return;
  Line(f, f.closed[Index(t)]);
  AdmobGA_Helper::GA_Log(Event(Ev::SmallBannerClosed_H_Ecpm, f, t));
  f.events.withdraw_after(t);
  // For the small banner and medium rectangle the next load starts at the high tier again; the
  // other two stay where they were.
  if (f.close_back_to_high) f.flags.set(Tier::High);
}

void M::OnBannerPaid(const BannerFormat& f, Tier t) {
  if (f.flags.current() != t) return;
  Line(f, "Clicked");
  // The tier is left out here: the adaptive banner adds 1 and the smart banner 2, the only formats
  // subscribed to this event.
  AdmobGA_Helper::GA_Log(static_cast<Ev>(static_cast<int>(Ev::SmallBannerClicked) + f.stem));
  f.events.withdraw_after(t);
}

}  // namespace ads
