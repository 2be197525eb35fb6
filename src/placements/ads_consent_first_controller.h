#pragma once
// The game's own consent screen in the start-up scene. A first launch waits for the player's
// answer (OK with the box ticked or not, or going on without personalised ads); every answered
// launch shows the splash until the app-open ad is ready or cannot
// come (13 s at the most), offers it, and opens the main menu 2 s later.
#include <string>

#include "ads/mediation_ref.h"
#include "engine/component.h"
#include "engine/object.h"

namespace placements {

class AdsConsentFirstController : public engine::Component {
 public:
  // The longest the splash waits for the app-open ad, and the seconds from its offer to the menu.
  static constexpr float kSplashBeforeAd = 13.0f;
  static constexpr float kAdBeforeMenu = 2.0f;
  static constexpr int kMenuBuildIndex = 1;

  AdsConsentFirstController();
  std::string_view type_name() const override { return "AdsConsentFirstController"; }
  void start() override;

  void On_tickbutton();
  void On_Untickbutton();
  void Okbutton();
  void ContinueWithoutPersonalisedAds();
  void On_withdraw();
  void On_consentokMainbutton();
  void PrivacyOpen();
  void MoreApps();
  void Consent1Load();
  engine::Sequence WaitForMainMenu();
  bool AppOpenMayStillCome() const;

  engine::Object* consentad_untickpanel = nullptr;
  engine::Object* consenttad_tickpanel = nullptr;
  engine::Object* UserSplash = nullptr;
  std::string PrivacyLink;
  std::string MoreAppsLink;  // the page of further apps; a setting of the build
  ads::MediationRef mediation;

 private:
  static void show(engine::Object* o, bool on) {
    if (o) o->set_active(on);
  }
  void Answer(bool personalised);
  bool waiting_ = false;
  bool ticked_ = false;
};

}  // namespace placements
