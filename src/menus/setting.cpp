/*
 * Applies each tap on the settings panel at once and records it, so closing the panel has nothing
 * left to save. A toggle's handler is named after the button it hides: it swaps the pair, then
 * writes the new state. Sound and music change the live audio and pass the choice to
 * `PlayerChoices`, while vibration and the ad choices go straight to the engine's store.
 */
#include "menus/setting.h"

#include "core/keys.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "menus/main_menu_handler.h"
#include "menus/player_choices.h"

namespace menus {

namespace {

constexpr float kVolumeOff = 0;
constexpr float kVolumeOn = 1;

// Shows `on` and hides `off`: one button of a toggle at a time.
void Swap(engine::Object* on, engine::Object* off) {
  // Either pointer may be null; the other button still switches.
  if (off) off->set_active(false);
  if (on) on->set_active(true);
}

}  // namespace

Setting::Setting() {
  expose("SoundOnClick", [this] { SoundOnClick(); });
  expose("SoundOffClick", [this] { SoundOffClick(); });
  expose("MusicOnClick", [this] { MusicOnClick(); });
  expose("MusicOffClick", [this] { MusicOffClick(); });
  expose("VibrationONClick", [this] { VibrationONClick(); });
  expose("VibrationOFFClick", [this] { VibrationOFFClick(); });
  expose("PersonalisedAdsOnClick", [this] { PersonalisedAdsOnClick(); });
  expose("PersonalisedAdsOffClick", [this] { PersonalisedAdsOffClick(); });
  expose("WithdrawConsent", [this] { WithdrawConsent(); });
  expose("SettingBack", [this] { SettingBack(); });
}

void Setting::start() {
  if (auto* menu = MainMenuHandler::ins) menu->Scoring();
}

void Setting::SetSound(bool on) {
  if (!SoundSource) return;
  // Only the mute flag changes, so the player's own volume survives. With no source or no player
  // on it, the callers still record the choice.
  if (auto* player = SoundSource->get<engine::AudioSource>()) player->mute = !on;
}

void Setting::SoundOnClick() {
  Swap(SoundOff, SoundOn);
  SetSound(false);
  if (auto* kept = engine().service<PlayerChoices>()) kept->set_sound(false);
}

void Setting::SoundOffClick() {
  Swap(SoundOn, SoundOff);
  SetSound(true);
  if (auto* kept = engine().service<PlayerChoices>()) kept->set_sound(true);
}

void Setting::MusicOnClick() {
  Swap(MusicOff, MusicOn);
  engine().audio().master_volume = kVolumeOff;
  if (auto* kept = engine().service<PlayerChoices>()) kept->set_music(false);
}

void Setting::MusicOffClick() {
  Swap(MusicOn, MusicOff);
  // Goes to full volume, not back to a level held before the mute.
  engine().audio().master_volume = kVolumeOn;
  if (auto* kept = engine().service<PlayerChoices>()) kept->set_music(true);
}

void Setting::VibrationONClick() {
  Swap(VibrationOff, VibrationOn);
  engine().store().set(core::keys::Vibration, 1);
}

void Setting::VibrationOFFClick() {
  Swap(VibrationOn, VibrationOff);
  engine().store().set(core::keys::Vibration, 0);
}

void Setting::PersonalisedAdsOnClick() {
  Swap(PersonalisedAdsOff, PersonalisedAdsOn);
  // `ConsentAd` is left alone, so a player who has already answered is not asked again at the next
  // launch.
  engine().store().set(core::keys::PersonalisedAds, 0);
}

// Agreeing here answers the consent question as the consent screen does.
void Setting::PersonalisedAdsOffClick() {
  Swap(PersonalisedAdsOn, PersonalisedAdsOff);
  engine().store().set(core::keys::PersonalisedAds, 1);
  engine().store().set(core::keys::ConsentAd, 1);
  // A note left by an earlier withdrawal would contradict the choice just made.
  if (ConsentNote) ConsentNote->text.clear();
}

void Setting::WithdrawConsent() {
  Swap(PersonalisedAdsOff, PersonalisedAdsOn);
  engine().store().set(core::keys::PersonalisedAds, 0);
  // On 0, `AdsConsentFirstController::start` takes its `Consent1Load` branch, which starts no
  // countdown to the menu.
  engine().store().set(core::keys::ConsentAd, 0);
  if (ConsentNote) ConsentNote->text = "Consent withdrawn: ads are not personalised";
}

void Setting::SettingBack() {
  if (auto* menu = MainMenuHandler::ins) menu->MenuOpen();
}

}  // namespace menus
