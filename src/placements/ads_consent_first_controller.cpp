#include "placements/ads_consent_first_controller.h"

#include "ads/mediation_handler.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "placements/online.h"

namespace placements {

AdsConsentFirstController::AdsConsentFirstController() {
  expose("On_tickbutton", [this] { On_tickbutton(); });
  expose("On_Untickbutton", [this] { On_Untickbutton(); });
  expose("Okbutton", [this] { Okbutton(); });
  expose("ContinueWithoutPersonalisedAds", [this] { ContinueWithoutPersonalisedAds(); });
  expose("On_withdraw", [this] { On_withdraw(); });
  expose("On_consentokMainbutton", [this] { On_consentokMainbutton(); });
  expose("PrivacyOpen", [this] { PrivacyOpen(); });
  expose("MoreApps", [this] { MoreApps(); });
  expose("Consent1Load", [this] { Consent1Load(); });
}

void AdsConsentFirstController::start() {
  // The facade first: the splash's wait looks at it from its first step, and without it a
  // returning launch never waited for (nor offered) its app-open ad.
  engine().set_time_scale(1);
  mediation.find(engine());
  if (engine().store().get(core::keys::ConsentAd) != 0) {
    show(consentad_untickpanel, false);
    show(UserSplash, true);
    waiting_ = true;
    start_sequence(WaitForMainMenu());
  } else {
    Consent1Load();
  }
}

void AdsConsentFirstController::On_tickbutton() {
  ticked_ = true;
  show(consenttad_tickpanel, true);
  show(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
  ticked_ = false;
  show(consentad_untickpanel, true);
  show(consenttad_tickpanel, false);
}

// OK goes on whatever the box says: the box is the personalisation choice, and a player who
// leaves it empty plays on with non-personalised ads.
void AdsConsentFirstController::Okbutton() {
  Answer(ticked_);
}

void AdsConsentFirstController::ContinueWithoutPersonalisedAds() {
  Answer(false);
}

void AdsConsentFirstController::Answer(bool personalised) {
  show(UserSplash, true);
  show(consentad_untickpanel, false);
  show(consenttad_tickpanel, false);
  engine().store().set(core::keys::PersonalisedAds, personalised ? 1 : 0);
  engine().store().set(core::keys::ConsentAd, 1);
  // A second press (the panel is hidden, but a scene control may still call it) must not start
  // a second countdown and load the menu twice.
  if (waiting_) return;
  waiting_ = true;
  start_sequence(WaitForMainMenu());
}

void AdsConsentFirstController::On_withdraw() {
  engine().store().set(core::keys::ConsentAd, 0);
  engine().store().set(core::keys::PersonalisedAds, 0);
}

void AdsConsentFirstController::On_consentokMainbutton() {
  engine().store().set(core::keys::ConsentAd, 1);
}

void AdsConsentFirstController::PrivacyOpen() {
  if (!engine().urls().open(PrivacyLink)) engine().log("Privacy page could not be opened");
}

void AdsConsentFirstController::MoreApps() {
  if (!Online(engine())) return;
  if (!engine().urls().open(MoreAppsLink)) engine().log("More-apps page could not be opened");
}

void AdsConsentFirstController::Consent1Load() {
  show(UserSplash, false);
}

// The splash is there to give the app-open ad its chance, not to hold the player: it ends as
// soon as the ad is ready or cannot come (offline, no ad manager, every tier failed), and after
// 13 s at the latest.
bool AdsConsentFirstController::AppOpenMayStillCome() const {
  if (!mediation || !Online(engine())) return false;
  const auto status = mediation->AppOpenStatus();
  return status == ads::AdLoadingStatus::NotLoaded || status == ads::AdLoadingStatus::Loading;
}

engine::Sequence AdsConsentFirstController::WaitForMainMenu() {
  const double give_up = engine().time().time + kSplashBeforeAd;
  while (AppOpenMayStillCome() && engine().time().time < give_up) co_await engine::next_frame();
  if (mediation && Online(engine())) mediation->ShowAdIfAvailable();
  co_await engine::wait_seconds(kAdBeforeMenu);
  engine().scenes().load(kMenuBuildIndex);
}

}  // namespace placements
