// Around the play of a level: the completion panel with its diamond and level unlock, the band's
// progress count and its character every fifth level, continue, skip and leaving.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/counter.h"
#include "core/keys.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {

constexpr float kCountStartDelay = 1.0f;
constexpr float kStarsDelay = 2.0f;
constexpr float kCountSpeed = 15.0f;  // percent per second
constexpr float kCountLead = 10.0f;   // the label runs this far ahead of the counter
constexpr int kLastLevelIndex = kLevelCount - 1;
constexpr int kLevelsPerBand = 5;

struct BandRow {
  std::string_view count_key;
  std::string_view collected_key;
  bool resets_percentage;
};

// The first three count keys are also the use counts of the dino, panda and penguin, whose
// tutorial levels (5, 10, 15) set them to one at their start. A band's award is the character
// (its collected key); the count it adds is kept as stored, not as a use to spend: the use
// buttons appear only in those tutorial levels, which hand out their own use.
constexpr std::array<BandRow, kBandCount> kBands = {{
    {.count_key = core::keys::Dinosour,
     .collected_key = core::keys::DinosourUnlock,
     .resets_percentage = true},
    {.count_key = core::keys::Panda,
     .collected_key = core::keys::PandaUnlock,
     .resets_percentage = true},
    {.count_key = core::keys::Penguin,
     .collected_key = core::keys::PenguinUnlock,
     .resets_percentage = false},
    {.count_key = core::keys::Tiger,
     .collected_key = core::keys::TigerUnlock,
     .resets_percentage = false},
    {.count_key = core::keys::Elephant,
     .collected_key = core::keys::ElephantUnlock,
     .resets_percentage = false},
    {.count_key = core::keys::Loin,
     .collected_key = core::keys::LoinUnlock,
     .resets_percentage = false},
}};
constexpr int kLionBand = 5;

int band_of(int level) {
  return std::clamp(level / kLevelsPerBand, 0, kBandCount - 1);
}

// Per-level arrays may be shorter than the table in a hand-edited scene; read them safely.
template <class T>
T entry(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

// The completion is paid the moment the level is won (the goal's match, the rewarded cap):
// leaving in the seconds before its panel opens keeps the diamond and the next level.
void SortingManager::PayCompletion() {
  // The goal's match and the rewarded cap can both come to complete the same level: it pays
  // and unlocks once.
  if (completion_paid) return;
  completion_paid = true;
  HideGoalOffers();
  core::ChangeCounter(engine().store(), core::keys::Diamond, 1);
  if (valid_level(LevelIndex))
    SetKey(core::keys::FillerPercentage, entry(fillerpercentage, LevelIndex));
  OpenNextLevel();
  Scoring();
  LogEvent("MissionComplete_" + std::to_string(Key(core::keys::SortingLevelIndex)));
}

// Skip and New cap buy a level not yet won: once it is, they are gone.
void SortingManager::HideGoalOffers() {
  for (engine::Object* o : GoalOffers) board::hide(o);
}

void SortingManager::CompletePanelOn() {
  if (level_completed) return;
  level_completed = true;
  PayCompletion();
  board::hide(EnvAnimalModeHub);
  // A level outside the table (the rewarded cap can complete any screen) has no band entry:
  // the panel then pays and unlocks but shows no band progress.
  if (valid_level(LevelIndex)) {
    // Until the count starts, the bar stands where the band's progress stood before this level.
    board::show(AnimalsUI[band_of(LevelIndex)]);
    board::set_fill(board::child(AnimalsUI[band_of(LevelIndex)], 0),
                    entry(startfiller, LevelIndex) / 100.0f);
  }
  board::show(CompletePanel);
  board::hide(GridObject);
  board::hide(CapBucket);
  invoke("animalbool", kCountStartDelay);
}

// A replayed early level opens nothing new: a step up on every completion would let one replay
// open a level the player has not reached yet.
void SortingManager::OpenNextLevel() {
  const int lock = Key(core::keys::SortingLevelLock);
  if (lock > kLastLevelIndex - 1) return;
  if (valid_level(LevelIndex) && lock > LevelIndex) return;
  core::ChangeCounter(engine().store(), core::keys::SortingLevelLock, 1);
}

void SortingManager::animalbool() {
  boolFiller = true;
}

void SortingManager::FillerFrame(float dt) {
  if (!valid_level(LevelIndex)) {
    boolFiller = false;
    board::show(ContinueBtn);
    board::hide(CountingSound);
    return;
  }
  float target = entry(targetFillAmount, LevelIndex);
  currentFillAmount += (target - currentFillAmount) * std::min(1.0f, fillSpeed * dt);
  // The bar moves in step with the percentage its label counts, never ahead of it: the fill
  // alone starts full and would sit at its end while the number still counts.
  float counted = std::min(entry(startfiller, LevelIndex) + kCountLead,
                           static_cast<float>(entry(fillerpercentage, LevelIndex)));
  board::set_fill(board::child(AnimalsUI[band_of(LevelIndex)], 0),
                  std::min(currentFillAmount, counted / 100.0f));
  fillerupdaterun(dt);
}

void SortingManager::fillerupdaterun(float dt) {
  int L = LevelIndex;
  if (!valid_level(L) || L >= static_cast<int>(startfiller.size())) {
    boolFiller = false;
    return;
  }
  float& start = startfiller[static_cast<std::size_t>(L)];
  board::set_text(AnimalFillText, std::to_string(static_cast<int>(start)));
  int v = static_cast<int>(std::floor(start + kCountLead));
  if (start < static_cast<float>(entry(fillerpercentage, L))) {
    start += dt * kCountSpeed;
    board::set_text(AnimalFillText, std::to_string(v) + "%");
    board::show(CountingSound);
    return;
  }
  boolFiller = false;
  start = 0;
  AnimalFill();
  board::show(ContinueBtn);
  board::hide(CountingSound);
  if (L % 2 == 1) {
    engine().log("AdsShow_INterstitial");
    ShowAdBreak();
  }
}

void SortingManager::AnimalFill() {
  int L = std::max(LevelIndex, 0);
  int b = band_of(L);
  if (b == kLionBand) engine().log("LoinEnter");
  board::show(AnimalsUI[b]);
  board::set_fill(board::child(AnimalsUI[b], 0), currentFillAmount);
  board::set_text(AnimalFillText, std::to_string(Key(core::keys::FillerPercentage)) + "%");
  SetKey(core::keys::FillerImage, L - kLevelsPerBand * b);
  if (Key(core::keys::FillerImage) != kLevelsPerBand - 1) return;
  if (b == kLionBand) engine().log("LoinUnlock");
  board::hide(ContinueBtn);
  AwardBand(b);
  board::show(CharacterPanel);
  board::show(board::child(AnimalCollect[b], 0));
  // The character list on this panel was marked when the screen came up: mark the new one now.
  board::show(board::child(AnimalCollectGame[b], 0));
  invoke("starParticleOn", kStarsDelay);
}

// The character of band `b`: its count, its collected mark, and the band's progress begun anew.
void SortingManager::AwardBand(int b) {
  if (b < 0 || b >= kBandCount) return;
  const BandRow& band = kBands[static_cast<std::size_t>(b)];
  core::ChangeCounter(engine().store(), band.count_key, 1);
  SetKey(core::keys::FillerImage, 0);
  if (band.resets_percentage) SetKey(core::keys::FillerPercentage, 0);
  SetKey(band.collected_key, 1);
}

// A skipped band's fifth level still awards the band's character.
void SortingManager::AwardSkippedBand(int level) {
  if (valid_level(level) && level % kLevelsPerBand == kLevelsPerBand - 1) AwardBand(band_of(level));
}

void SortingManager::starParticleOn() {
  board::show(LevelCompleteParticle);
}

// The ad break of odd levels. Its panel carries the break's own component, which counts, shows
// the interstitial and hides the panel again.
void SortingManager::ShowAdBreak() {
  board::show(InsterstitialadsBreak);
}

void SortingManager::TabToContinue() {
  // The ad break opens over the completion panel: its Continue waits for the break to end.
  if (Covered(ContinueBtn)) return;
  SetKey(core::keys::SortingMatchCap, 0);
  int index = Key(core::keys::SortingLevelIndex);
  if (index == kLastLevelIndex) {
    SetKey(core::keys::Mode, 0);
    engine().scenes().load(core::scenes::kMatching);
  } else if (index <= kLastLevelIndex - 1) {
    core::ChangeCounter(engine().store(), core::keys::SortingLevelIndex, 1);
    engine().scenes().load(core::scenes::kSorting);
  }
}

// A watched skip always moves the player on: to the next level, or after the last one to the
// endless mode as its continue does. The lock follows as far as the last level.
void SortingManager::SkipLevel() {
  // A skip whose video ends after the level was won buys nothing more: the completion pays.
  if (completion_paid) return;
  GrantSkippedLevel(LevelIndex);
  AwardSkippedBand(LevelIndex);
  OpenNextLevel();
  const int index = Key(core::keys::SortingLevelIndex);
  if (index >= kLastLevelIndex) {
    SetKey(core::keys::Mode, 0);
    engine().scenes().load(core::scenes::kMatching);
  } else {
    core::ChangeCounter(engine().store(), core::keys::SortingLevelIndex, 1);
    engine().scenes().load(core::scenes::kSorting);
  }
  LogEvent("SkipLevel_" + std::to_string(Key(core::keys::SortingLevelIndex)));
}

void SortingManager::WarningPanelOn() {
  // Under the completion panel the level is already paid; under a break or a loading panel the
  // screen is not being played.
  if (Covered()) return;
  board::hide(GridObject);
  board::hide(CapBucket);
  board::show(WarningPanel);
  board::hide(EnvAnimalModeHub);
}

void SortingManager::NoBackHome() {
  if (Covered(WarningPanel)) return;
  board::show(GridObject);
  board::show(CapBucket);
  board::hide(WarningPanel);
  board::show(EnvAnimalModeHub);
}

void SortingManager::BackHome() {
  if (Covered(WarningPanel)) return;
  board::hide(GridObject);
  board::show(LoadingPanel);
  LogEvent("MissionBack_");
}

void SortingManager::expose_progress() {
  expose("CompletePanelOn", [this] { CompletePanelOn(); });
  expose("animalbool", [this] { animalbool(); });
  expose("AnimalFill", [this] { AnimalFill(); });
  expose("starParticleOn", [this] { starParticleOn(); });
  expose("TabToContinue", [this] { TabToContinue(); });
  expose("SkipLevel", [this] { SkipLevel(); });
  expose("RestartLevel", [this] { RestartLevel(); });
  expose("WarningPanelOn", [this] { WarningPanelOn(); });
  expose("NoBackHome", [this] { NoBackHome(); });
  expose("BackHome", [this] { BackHome(); });
}

}  // namespace sorting
