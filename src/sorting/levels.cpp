// Level start: what the sorting screen does when it becomes active and once it is set up, the
// start actions of each level and the builders Level0 ... Level29, all read from the level table.
#include "ads/mediation_handler.h"
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
constexpr int kLevelsPerBackground = 5;
constexpr std::array<int, 4> kPowerUpLevels = {5, 8, 10, 15};
constexpr int kFirstBoughtSlot = 6;  // slots 6 to 10 are sold on any level, for coins only

bool is_power_up_level(int level) {
  for (int l : kPowerUpLevels)
    if (l == level) return true;
  return false;
}
}  // namespace

// A player who left with a power-up armed or the band bar counting must come back to a board
// that plays: the flags that outlive screens start clear on every new screen. (What is lifted or
// flying belongs to the screen's own board and starts empty with it.)
void SortingManager::ClearBoardFlagsOnBuild() {
  boolFiller = false;
  boolbombclick = booldinoclick = boolpandaclick = boolpenguinclick = false;
}

void SortingManager::ShowTutorial(int n) {
  if (n < 0 || n >= kTutorialSteps) return;
  board::show(TutorialArrow[n]);
  board::show(TutorialImage[n]);
}

void SortingManager::HideTutorial(int n) {
  if (n < 0 || n >= kTutorialSteps) return;
  board::hide(TutorialArrow[n]);
  board::hide(TutorialImage[n]);
}

void SortingManager::on_enable() {
  publish();
  if (mediation && engine().network().reachability() != engine::Reachability::None) {
    if (!mediation->IsSmallBannerReady()) mediation->LoadSmallBanner();
    mediation->ShowSmallBanner(ads::BannerPosition::Top);  // or once it arrives
  }
  if (testing) {
    SetKey(core::keys::SortingLevelIndex, LevelIndex);
    SetKey(core::keys::Mode, 1);
  }
  LevelIndex = Key(core::keys::SortingLevelIndex);
  engine().log("LevelNo=" + std::to_string(LevelIndex));
  LabelLocks();
  if (valid_level(LevelIndex) && GamePlaybg) {
    std::size_t b = static_cast<std::size_t>(LevelIndex / kLevelsPerBackground);
    if (b < bgsprite.size()) {
      if (auto* img = GamePlaybg->get<engine::Image>()) img->picture = bgsprite[b];
      GamePlaybg->visual.picture = bgsprite[b];
    }
  }
  if (Key(core::keys::SortingMaterialPref) > 23) SetKey(core::keys::SortingMaterialPref, 23);
  if (Key(core::keys::FillerPercentage) >= 100) SetKey(core::keys::FillerPercentage, 0);
  SetKey(core::keys::SortingMatchCap, 0);

  board::show(LevelUpPanel);
  std::string n = std::to_string(core::AddClamped(Key(core::keys::SortingLevelIndex), 1));
  board::set_text(LevelUpText, "Level: " + n);
  board::set_text(LevelText, "L: " + n);

  bool power_up = is_power_up_level(LevelIndex);
  board::set_shown(AnimalBtnHub, power_up);
  board::set_shown(AnimalWatchBtnHub, !power_up);
  board::set_shown(EnvAnimalModeHub, !power_up);
  for (int h = 0; h < kPowerUpCount; ++h)
    if (Key(kPowerUps[h].unlock_key) == 1) {
      board::show(AnimalWatchModel[h]);
      board::hide(board::child(AnimalWatchBtn[h], 1));
      board::set_usable(AnimalWatchBtn[h], true);
    }
  LogEvent("MissionStart_" + std::to_string(Key(core::keys::SortingLevelIndex)));
}

void SortingManager::start() {
  int layout = Key(core::keys::GridLayout);
  if (layout == 0 || layout == 1) SetKey(core::keys::GridLayout, 3);
  SetKey(core::keys::SlotSortingIndex[1], 1);
  SetKey(core::keys::SlotSortingIndex[2], 1);
  if (Key(core::keys::SortingMaterialPref) == 0) SetKey(core::keys::SortingMaterialPref, 1);
  GrantPassedTutorials();
  for (int s = 0; s < kSlotCount; ++s) play_.open(s, SlotOpen(s));
  materialpref = Key(core::keys::SortingMaterialPref);
  ShowOwnedSlots();
  LevelManager();
  Scoring();
}

void SortingManager::on_disable() {
  if (mediation) mediation->HideSmallBannerEvent();
}

void SortingManager::LevelManager() {
  if (!valid_level(LevelIndex)) return;
  const LevelRow& row = level_row(LevelIndex);
  // A tutorial whose slot the player owns (a replay, or a level skipped before) has nothing
  // to sell: no pointer, no unlock button, and the board comes at once.
  const int sold = start_arg(row, StartAction::UnlockButton);
  const bool owned = sold >= 0 && SlotOpen(sold);
  for (const StartAction& a : row.start) {
    switch (a.kind) {
      case StartAction::MaterialAssign:
        MaterialAssign();
        break;
      case StartAction::Tutorial:
        if (!owned) ShowTutorial(a.arg);
        break;
      case StartAction::TutorialArrow:
        if (a.arg >= 0 && a.arg < kTutorialSteps) board::show(TutorialArrow[a.arg]);
        break;
      case StartAction::TutorialImage:
        if (a.arg >= 0 && a.arg < kTutorialSteps) board::show(TutorialImage[a.arg]);
        break;
      case StartAction::FirstTutorial1:
        firsttutorial1();
        break;
      case StartAction::UnlockButton:
        if (a.arg >= 0 && a.arg < kSlotCount && !owned)
          board::set_tappable(board::child(SlotLayout[a.arg], 2), true);
        break;
      case StartAction::AddCoins:
        break;  // paid with the sale of the slot (UnlockSlot), once
      case StartAction::Scoring:
        Scoring();
        break;
      case StartAction::PowerUpUsable:
        if (a.arg >= 0 && a.arg < kPowerUpCount) board::set_usable(AnimalBtn[a.arg], true);
        break;
      case StartAction::PowerUpStock:
        if (a.arg >= 0 && a.arg < kPowerUpCount) SetKey(kPowerUps[a.arg].count_key, 1);
        break;
      case StartAction::ShowGift:
        if (a.arg >= 0 && a.arg < kGiftCount) board::show(CapGiftList[a.arg]);
        break;
      case StartAction::Build:
        Level(LevelIndex);
        break;
    }
  }
  if (owned) {
    Level(LevelIndex);
  } else if (sold >= 0 &&
             core::AddClamped(Key(core::keys::Coin), SaleGrant(sold)) < PriceToOpen(sold)) {
    // The board comes only with the slot: a player short of its price (after a skip, or coins
    // spent on other slots) is given what is missing rather than left without a board.
    SetKey(core::keys::Coin, PriceToOpen(sold) - SaleGrant(sold));
    Scoring();
  }
}

void SortingManager::Level(int level) {
  if (!valid_level(level)) return;
  const LevelRow& row = level_row(level);
  if (row.builder_hides_gift1) board::hide(CapGiftList[1]);
  if (row.builder_assigns_colours) MaterialAssign();
  for (const SlotFill& f : row.board) {
    int gate = f.slot == 5 ? row.slot5_gate : f.slot;
    FillSlot(f.slot, &f.colours, gate);
  }
  // Slots bought for coins stay the player's: they join every board with caps of the level's
  // own colours, so they play like the others and take nothing from the goal.
  for (int s = kFirstBoughtSlot; s < kSlotCount; ++s)
    if (SlotOpen(s) && CapCount(s) == 0) SlotFiller(s);
  board_built = true;
  for (int s : row.disable_after_build)
    if (s >= 0 && s < kSlotCount) board::set_tappable(Slot[s], false);
}

void SortingManager::expose_levels() {
  for (int l = 0; l < kLevelCount; ++l) expose(LevelOpName(l), [this, l] { Level(l); });
  expose("LevelManager", [this] { LevelManager(); });
}

}  // namespace sorting
