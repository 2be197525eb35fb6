#include "placements/ad_breaks.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace placements {

namespace {
constexpr int kTextSize = 40;
constexpr auto kInterstitial = ads::MediationHandler::WaitedFormat::Interstitial;
}  // namespace

AdBreakPanel::AdBreakPanel(BreakPlace place) : place_(place) {
  expose("showad", [this] { showad(); });
}

void AdBreakPanel::showad() {
  if (mediation) mediation->ShowInterstitial();
}

// The matching break hands the board back and, when the match counter opened it, starts that
// counter again; the sorting break just goes; the unlocking panel waits for its screen.
void AdBreakPanel::close() {
  switch (place_) {
    case BreakPlace::Matching:
      if (auto* m = matching::Manager::ins) m->call("AdsBreakMatchingOff");
      if (matching::Manager::matchingadsbool) {
        engine().store().set(core::keys::AdBreak, 0);
        matching::Manager::matchingadsbool = false;
      }
      break;
    case BreakPlace::Sorting:
      hide();
      break;
    case BreakPlace::Unlocking:
      break;
  }
}

void AdBreakPanel::on_enable() {
  publish_self();
  engine().set_time_scale(1);
  mediation.find(engine());
  if (!ad_can_come()) {
    if (place_ != BreakPlace::Unlocking) close();
    return;
  }
  start_count();
  if (mediation && mediation->IsInterstitialAdReady()) {
    if (place_ == BreakPlace::Unlocking) engine().log("Reward1");
    if (place_ == BreakPlace::Matching) close();
    once = true;
    mediation->ShowInterstitial();
    if (place_ == BreakPlace::Sorting) close();
    return;
  }
  if (mediation) mediation->LoadInterstitial();
  // Nothing on its way (no SDK, every tier just failed): the break has nothing to wait for.
  if (!ad_may_come(kInterstitial)) {
    once = true;
    if (place_ != BreakPlace::Unlocking) close();
  }
}

void AdBreakPanel::late_update(float dt) {
  if (place_ == BreakPlace::Unlocking) engine().log("Introcut");
  if (once) return;
  // The bar ends the frame its interstitial is ready, or the frame it is clear none will come.
  const bool ready = mediation && mediation->IsInterstitialAdReady();
  const bool hopeless = !ready && !ad_may_come(kInterstitial);
  if (!ready && !hopeless && !count(dt, kTextSize)) return;
  const bool can_show = mediation && online() && !hopeless;
  switch (place_) {
    case BreakPlace::Matching:
      close();
      once = true;
      if (can_show) mediation->ShowInterstitial();
      break;
    case BreakPlace::Sorting:
      if (can_show) mediation->ShowInterstitial();
      once = true;
      close();
      break;
    case BreakPlace::Unlocking:
      engine().log("Reward1_Not Ready");
      once = true;
      if (can_show) mediation->ShowInterstitial();
      break;
  }
  reset_count();
}

}  // namespace placements
