#pragma once
// The settings panel's toggles. Each is a pair of buttons of which one is shown; a tap switches
// the setting and shows the other. Music is the engine's master volume (every scene falls
// silent), sound is the menu's own sound player, vibration is only remembered. Personalised ads
// is the player's consent choice, changed here as on the consent screen, and the consent can be
// withdrawn here: ads go on non-personalised and the next launch asks again.
#include "engine/component.h"

namespace engine {
class Label;
}

namespace menus {

class Setting : public engine::Component {
 public:
  Setting();
  std::string_view type_name() const override { return "Setting"; }

  engine::Object* SoundOn = nullptr;  // shown while sound is on
  engine::Object* SoundOff = nullptr;
  engine::Object* MusicOn = nullptr;
  engine::Object* MusicOff = nullptr;
  engine::Object* VibrationOn = nullptr;
  engine::Object* VibrationOff = nullptr;
  engine::Object* PersonalisedAdsOn = nullptr;  // shown while ads may be personalised
  engine::Object* PersonalisedAdsOff = nullptr;
  engine::Label* ConsentNote = nullptr;   // says what a withdrawal did
  engine::Object* SoundSource = nullptr;  // carries the menu's sound player
  // Wired for the scene's sake; the toggles do not touch them.
  engine::Label* CoinText = nullptr;
  engine::Label* DiamondText = nullptr;
  engine::Object* MusicSource = nullptr;

  void SoundOnClick();
  void SoundOffClick();
  void MusicOnClick();
  void MusicOffClick();
  void VibrationONClick();
  void VibrationOFFClick();
  void PersonalisedAdsOnClick();
  void PersonalisedAdsOffClick();
  void WithdrawConsent();
  void SettingBack();

  void start() override;

 private:
  void SetSound(bool on);
};

}  // namespace menus
