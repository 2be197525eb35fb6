// The progress bar's goals: gifts at the level's gift point, and a new cap colour when it is full.
#include <algorithm>
#include <cmath>

#include "core/counter.h"
#include "core/keys.h"
#include "core/reward_amounts.h"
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
constexpr int kBarFull = 1'000'000;  // "BarFill" of a full bar
constexpr const char* kFullBarPicture = "coin";

void set_picture(engine::Image* image, const std::vector<std::string>& pictures, int i) {
  if (image && i >= 0 && i < static_cast<int>(pictures.size())) image->picture = pictures[i];
}

// The closed gift's animation runs only while the gift is being opened.
void gift_animation(engine::Object* gift, bool on) {
  if (!gift) return;
  if (auto* anim = gift->get<engine::Animator>()) anim->play(on ? "GiftShake" : "Idle");
}
}  // namespace

// --- The bar across screens and launches -------------------------------------------------------

int Manager::BarRow(const std::vector<float>& table) const {
  if (table.empty()) return -1;
  // Past the last colour the mode goes on: the last row keeps the bar moving.
  return std::clamp(key(k::LevelIndex), 0, static_cast<int>(table.size()) - 1);
}

float Manager::StoredBarFill() const {
  const int stored = key(k::BarFill);
  if (stored <= 0) return StartFill;
  return static_cast<float>(std::min(stored, kBarFull)) / static_cast<float>(kBarFull);
}

void Manager::StoreBarFill() {
  if (NewCoinBar) set_key(k::BarFill, static_cast<int>(std::lround(NewCoinBar->fill() * kBarFull)));
}

void Manager::AddMatchToBar() {
  const int row = BarRow(MatchPoints);
  if (!NewCoinBar || row < 0) return;
  NewCoinBar->set_fill(NewCoinBar->fill() + MatchPoints[row]);
  StoreBarFill();
}

void Manager::StartBarRound() {
  set_key(k::BarFill, 0);
  set_key(k::BarGift, 0);
  if (NewCoinBar) NewCoinBar->set_fill(StartFill);
}

bool Manager::GiftDue(float fill) const {
  const int row = BarRow(GiftPoints);
  return row >= 0 && fill >= GiftPoints[row];
}

// A gift answered (its wheel paid, or declined) stays answered for the bar's round, whatever
// screens and launches come between.
void Manager::MarkGiftAnswered() {
  if (NewCoinBar && GiftDue(NewCoinBar->fill())) set_key(k::BarGift, 1);
}

// Entry i of the cap pictures is the cap that brings colour i - 1 into play: it is shown as that
// colour's own cap, so the player sees what they get; a colour the table lacks keeps the sprite.
void Manager::ShowCapPicture(engine::Image* image, const std::vector<std::string>& pictures,
                             int i) const {
  if (image && TotalMaterial && TotalMaterial->valid(i - 1))
    image->picture = TotalMaterial->at(i - 1).picture;
  else
    set_picture(image, pictures, i);
}

void Manager::ShowNextCap() {
  const int pref = key(k::MaterialPref);
  if (pref <= kLastNewCapPref) {
    ShowCapPicture(NextCap, CapSprite, pref + 1);
    Log("Less Then 23");
  } else if (NextCap) {
    NextCap->picture = kFullBarPicture;  // every colour is in: the full bar pays coins
  }
}

// Past the last colour a full bar pays coins and starts again.
void Manager::FullBarBonus() {
  core::ChangeCounter(engine().store(), k::Coin, core::kFullBarCoins);
  StartBarRound();
  Log("Full bar: +" + std::to_string(core::kFullBarCoins) + " coins");
  Scoring();
  // A bar found full as the screen is built pays on its own; after a match, the match's flash
  // tells both together.
  FlashPaid(core::kFullBarCoins);
}

void Manager::FillamountCheck() {
  if (!NewCoinBar) return;
  const float f = NewCoinBar->fill();
  if (GiftDue(f) && key(k::BarGift) != 1 && !Shown(GiftPanel)) OpenInTurn(&Manager::OpenGiftPanel);
  if (f < 1) return;
  const int pref = key(k::MaterialPref);
  if (pref > kLastNewCapPref) return FullBarBonus();
  // The bar stays full until the cap is collected, so an offer whose video fails is still there.
  if (!Shown(UnlockCapPanel)) OpenInTurn(&Manager::OpenNewCapPanel);
}

void Manager::OpenGiftPanel() {
  CoverBoard();
  Show(GiftPanel, true);
  Show(GiftCircleParticle, true);
  if (Musicsource) Musicsource->pause();
}

void Manager::OpenNewCapPanel() {
  const int pref = key(k::MaterialPref);
  CoverBoard();
  Show(UnlockCapPanel, true);
  Show(CapUnlockParticle, true);
  Show(GiftCircleParticle, true);
  ShowCapPicture(FreeCap, CapSprite, pref + 1);
  ShowCapPicture(PremiumCap, CapPremiumSprite, pref + 1);
  Log("FillAmoun Less Then 23");
  if (Musicsource) Musicsource->pause();
}

void Manager::GetGiftReward() {
  MarkGiftAnswered();
  start_sequence(GiftReward());
}

// The wheel has paid when the box starts to open: the balances say so at once, and the panel
// no longer offers to decline what it just gave.
engine::Sequence Manager::GiftReward() {
  Scoring();
  Show(GetRewardBtn, false);
  Show(Get2xRewardBtn, false);
  Show(NoThanksBtn, false);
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
  Show(NoThanksBtn, true);
  Show(WheelPanel, true);
  Show(minigift, false);
  gift_animation(GiftClosed, false);
  Scoring();
  if (Musicsource) Musicsource->play();
  SettleBoard();
}

void Manager::NoThanksReward() {
  MarkGiftAnswered();
  if (Musicsource) Musicsource->play();
  Show(GiftPanel, false);
  Show(GiftCircleParticle, false);
  SettleBoard();
}

// The video's choice: the same cap, and coins the free choice does not give.
void Manager::CollectPremiumCap() {
  core::ChangeCounter(engine().store(), k::Coin, core::kPremiumCapCoins);
  Scoring();
  CollectNewCap();
}

void Manager::CollectNewCap() {
  auto& store = engine().store();
  core::ChangeCounter(store, k::LevelIndex, 1);
  if (key(k::CapUnlock) <= kMaxCapUnlock) core::ChangeCounter(store, k::CapUnlock, 1);
  if (key(k::MaterialPref) <= kMaxMaterialPref) {
    core::ChangeCounter(store, k::MaterialPref, 1);
    ShowCapPicture(NextCap, CapSprite, key(k::MaterialPref) + 1);
  }
  StartBarRound();
  Show(CapBucket, true);
  Show(UnlockCapPanel, false);
  Show(minigift, true);
  if (Musicsource) Musicsource->play();
  engine().scenes().load(core::scenes::kMatching);
  Event("OpenWorldLevel_" + std::to_string(key(k::LevelIndex)));
}

}  // namespace matching
