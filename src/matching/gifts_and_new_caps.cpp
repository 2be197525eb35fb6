// The progress bar's goals: gifts at the level's gift point, and a new cap colour when it is full.
#include "core/counter.h"
#include "core/keys.h"
#include "core/scene_names.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr int kLastNewCapPref = 22;  // the new-cap panel opens while "MaterialPref" is at most this
constexpr int kMaxCapUnlock = 23;
constexpr int kMaxMaterialPref = 23;
constexpr float kGiftOpenDelay = 1.2f;
constexpr float kGiftShowSeconds = 3.0f;

void set_picture(engine::Image* image, const std::vector<std::string>& pictures, int i) {
  if (image && i >= 0 && i < static_cast<int>(pictures.size())) image->picture = pictures[i];
}

// The closed gift's animation runs only while the gift is being opened.
void gift_animation(engine::Object* gift, bool on) {
  if (!gift) return;
  if (auto* anim = gift->get<engine::Animator>()) anim->play(on ? "GiftShake" : "Idle");
}
}  // namespace

void Manager::FillamountCheck() {
  if (!NewCoinBar) return;
  const float f = NewCoinBar->fill();
  const int level = key(k::LevelIndex);
  // Levels past the table have no gift point.
  if (level >= 0 && level < static_cast<int>(GiftPoints.size()) && f == GiftPoints[level]) {
    Show(GamePlaySCreen, false);
    Show(GridObject, false);
    Show(GiftPanel, true);
    Show(GiftCircleParticle, true);
    if (Musicsource) Musicsource->pause();
  }
  const int pref = key(k::MaterialPref);
  if (f >= 1 && pref <= kLastNewCapPref) {
    Show(GamePlaySCreen, false);
    Show(EnvAnimalParent, false);
    Show(UnlockCapPanel, true);
    Show(CapBucket, false);
    Show(CapUnlockParticle, true);
    Show(GiftCircleParticle, true);
    set_picture(FreeCap, CapSprite, pref + 1);
    set_picture(PremiumCap, CapPremiumSprite, pref + 1);
    Log("FillAmoun Less Then 23");
    Show(GridObject, false);
    NewCoinBar->set_fill(0);
    if (Musicsource) Musicsource->pause();
  }
}

void Manager::GetGiftReward() {
  start_sequence(GiftReward());
}

engine::Sequence Manager::GiftReward() {
  Show(GetRewardBtn, false);
  Show(Get2xRewardBtn, false);
  Show(WheelPanel, false);
  Show(GiftCircleParticle, false);
  gift_animation(GiftClosed, true);
  co_await engine::wait_seconds(kGiftOpenDelay);

  Show(GiftClosed, false);
  Show(GiftOpen, true);
  Show(GiftMoneySplashParticle, true);
  Show(GiftMoneyFallParticle, true);
  co_await engine::wait_seconds(kGiftShowSeconds);

  Show(GiftPanel, false);
  Show(GiftClosed, true);
  Show(GiftOpen, false);
  Show(GiftMoneySplashParticle, false);
  Show(GiftMoneyFallParticle, false);
  Show(GetRewardBtn, true);
  Show(Get2xRewardBtn, true);
  Show(WheelPanel, true);
  Show(GridObject, true);
  Show(GamePlaySCreen, true);
  Show(minigift, false);
  gift_animation(GiftClosed, false);
  Scoring();
  if (Musicsource) Musicsource->play();
}

void Manager::NoThanksReward() {
  Show(GridObject, true);
  Show(GamePlaySCreen, true);
  if (Musicsource) Musicsource->play();
  Show(GiftPanel, false);
  Show(GiftCircleParticle, false);
}

void Manager::CollectNewCap() {
  auto& store = engine().store();
  core::ChangeCounter(store, k::LevelIndex, 1);
  if (key(k::CapUnlock) <= kMaxCapUnlock) core::ChangeCounter(store, k::CapUnlock, 1);
  if (key(k::MaterialPref) <= kMaxMaterialPref) {
    core::ChangeCounter(store, k::MaterialPref, 1);
    set_picture(NextCap, CapSprite, key(k::MaterialPref) + 1);
  }
  Show(CapBucket, true);
  Show(UnlockCapPanel, false);
  Show(minigift, true);
  if (Musicsource) Musicsource->play();
  engine().scenes().load(core::scenes::kMatching);
  Event("OpenWorldLevel_" + std::to_string(key(k::LevelIndex)));
}

}  // namespace matching
