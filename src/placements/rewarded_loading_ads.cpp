#include "placements/rewarded_loading_ads.h"

#include "core/keys.h"
#include "engine/audio.h"
#include "placements/offer_table.h"
#include "placements/rewarded_offers.h"

namespace placements {

namespace {

constexpr auto kRewarded = ads::MediationHandler::WaitedFormat::Rewarded;

// Percentage text size of the count: the bomb offer's panel is the large one.
int text_size(int code) {
  return code == 1 ? 40 : 25;
}

// How the count ends, by code: whether the offer needs the facade and the network to be tried,
// and which screen is restored afterwards.
enum class Restore { Matching, MatchingAndRewardOff, Sorting, None };
Restore restore_after_count(int code) {
  if (code == 1) return Restore::MatchingAndRewardOff;
  if (code == 4) return Restore::None;
  if (code >= 5 && code <= 9) return Restore::Sorting;
  return Restore::Matching;
}

void show(engine::Engine& eng, std::string_view name, bool on) {
  if (auto* o = eng.find(name)) o->set_active(on);
}

}  // namespace

RewardedLoadingAds::RewardedLoadingAds() {
  expose("OnObjectMode0", [this] { OnObjectMode0(); });
  expose("OnObject", [this] { OnObject(); });
}

void RewardedLoadingAds::dispatch(int code) {
  const OfferRow* row = FindOffer(code);
  if (!row) return;
  if (code == 4) show(engine(), "GiftCircleParticle", false);
  if (RewardedVideoAdz::ins) RewardedVideoAdz::ins->Offer(*row);
}

void RewardedLoadingAds::on_enable() {
  publish();
  engine().set_time_scale(1);
  mediation.find(engine());
  if (ad_can_come()) {
    start_count();
    if (mediation && mediation->IsRewardedAdReady()) {
      dispatch(engine().store().get(core::keys::Reward));
      once = true;
      restore_by_mode();
      return;
    }
    if (mediation) mediation->LoadRewardedVideo();
    if (ad_may_come(kRewarded)) return;  // the count runs
    once = true;
  }
  // No video can come: the player is told so at once instead of waiting for nothing.
  say_no_video();
  restore_by_mode();
}

void RewardedLoadingAds::say_no_video() {
  if (!NoVideoMessage) return;
  NoVideoMessage->set_active(false);  // a fresh delay before it hides itself
  NoVideoMessage->set_active(true);
}

void RewardedLoadingAds::restore_by_mode() {
  switch (engine().store().get(core::keys::Mode)) {
    case 0:
      if (auto* m = engine().find_component(kMatchingController)) m->call("AdsRewardOff");
      OnObjectMode0();
      reopen_bar_offers();
      hide();
      settle_matching_board();
      break;
    case 1:
      OnObject();
      hide();
      break;
    default:
      break;  // a mode the game never writes: the panel stays open
  }
}

void RewardedLoadingAds::late_update(float dt) {
  int code = engine().store().get(core::keys::Reward);
  if (!FindOffer(code) || once) return;
  // The count ends the frame the video is ready, or the frame it is clear none will come.
  const bool ready = mediation && mediation->IsRewardedAdReady();
  const bool hopeless = !ready && !ad_may_come(kRewarded);
  if (!ready && !hopeless && !count(dt, text_size(code))) return;
  if (!ready) say_no_video();
  switch (restore_after_count(code)) {
    case Restore::MatchingAndRewardOff:
      if (mediation && online()) dispatch(code);
      OnObjectMode0();
      if (auto* m = engine().find_component(kMatchingController)) m->call("AdsRewardOff");
      reopen_bar_offers();
      break;
    case Restore::Matching:
      dispatch(code);
      OnObjectMode0();
      reopen_bar_offers();
      break;
    case Restore::Sorting:
      dispatch(code);
      OnObject();
      break;
    case Restore::None:
      dispatch(code);  // the gift sequence the payout starts restores the screen itself
      break;
  }
  once = true;
  hide();
  settle_matching_board();
  reset_count();
}

// The endless screen opens what waited under this panel, or shows its board, as the panel goes.
void RewardedLoadingAds::settle_matching_board() {
  if (auto* m = engine().find_component(kMatchingController)) m->call("SettleBoard");
}

// The restore closes the new-cap panel; an offer the bar still holds (the new cap, when its
// premium video did not pay) opens again, and stays until it is paid or taken for free.
void RewardedLoadingAds::reopen_bar_offers() {
  if (auto* m = engine().find_component(kMatchingController)) m->call("FillamountCheck");
}

void RewardedLoadingAds::OnObjectMode0() {
  engine::Engine& eng = engine();
  if (!eng.find_component(kMatchingController)) return;
  for (auto name : {"GridObject", "CapBucket", "EnvAnimalParent"}) show(eng, name, true);
  show(eng, "UnlockCapPanel", false);
  show(eng, "GamePlaySCreen", true);
  if (auto* music = eng.find("Musicsource"))
    if (auto* source = music->get<engine::AudioSource>()) source->play();
}

void RewardedLoadingAds::OnObject() {
  engine::Engine& eng = engine();
  if (!eng.find_component(kSortingController)) return;
  for (auto name : {"GridObject", "CapBucket", "EnvAnimalModeHub"}) show(eng, name, true);
}

}  // namespace placements
