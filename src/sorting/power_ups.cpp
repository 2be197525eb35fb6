// Bomb, dino, panda and penguin. In their tutorial level a use button builds the board and arms
// the power-up; a tap on a slot's marker drops the figure there and clears the slot shortly
// after, without counting a match. Elsewhere the figures are decorations a rewarded video
// unlocks for good.
#include "core/amount.h"
#include "core/counter.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "play/host_ops.h"
#include "sorting/hint.h"
#include "sorting/hint_choice.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
constexpr int kBlastClip = 3;
}  // namespace

bool& SortingManager::ArmedFlag(int h) {
  static bool none = false;
  switch (h) {
    case 0:
      return boolbombclick;
    case 1:
      return booldinoclick;
    case 2:
      return boolpandaclick;
    case 3:
      return boolpenguinclick;
  }
  none = false;
  return none;
}

void SortingManager::UsePowerUp(int h) {
  if (h < 0 || h >= kPowerUpCount || Covered()) return;
  const PowerUpRow& row = kPowerUps[h];
  if (row.only_level >= 0 && LevelIndex != row.only_level) return;
  if (Key(row.count_key) <= 0) return;
  // Pressed again while it waits for its target: the board is already built.
  if (ArmedFlag(h)) return;
  board::play_sound(Click);
  HideTutorial(row.tutorial);
  Level(row.builder);
  ArmPowerUp(h);
}

void SortingManager::ArmPowerUp(int h) {
  ShowTutorial(kChooseSlotTutorial);
  slotcheckfalse();
  slotlayoutcheck();
  ArmedFlag(h) = true;
  PointAtSlotToClear();
}

// The pointer names one slot, the one the hint would clear, rather than the row between two.
void SortingManager::PointAtSlotToClear() {
  engine::Object* arrow = TutorialArrow[kChooseSlotTutorial];
  if (!arrow) return;
  HintSituation s = SituationNow(*this);
  s.armed = true;
  const Hint hint = choose_hint(s);
  if (hint.kind != HintKind::ClearSlot || hint.from < 0 || hint.from >= kSlotCount)
    return board::hide(arrow);
  arrow->set_position(StartPos_G[static_cast<std::size_t>(hint.from)] +
                      engine::Vec3{0, kPointerOverSlot, 0});
}

void SortingManager::WatchedPowerUp(int h) {
  if (h < 0 || h >= kPowerUpCount || Covered()) return;
  if (Key(kPowerUps[h].count_key) <= 0) return FigureAnimation(h);
  // Not while caps are lifted or flying: the power-up could take their slot from under them.
  if (ArmedFlag(h) || movecap() || LiftedCount() > 0) return;
  board::play_sound(Click);
  ArmPowerUp(h);
}

void SortingManager::SlotSelect(int h, int number) {
  if (h < 0 || h >= kPowerUpCount || number < 0 || number >= kSlotCount) return;
  board::play_sound(Click);
  HideTutorial(kChooseSlotTutorial);
  board::move_to_anchor(BombModel[h], SlotBombPos[number]);
  board::show(BombModel[h]);
  board::set_usable(AnimalBtn[h], false);
  if (h == 0)
    bombnumber = number;
  else if (h == 3)
    Penguinnumber = number;
  else
    dinonumber = number;
  invoke(kPowerUps[h].clear_op, kPowerUps[h].delay);
}

void SortingManager::ClearPowerUpTarget(int h) {
  if (h < 0 || h >= kPowerUpCount) return;
  const PowerUpRow& row = kPowerUps[h];
  int t = h == 0 ? bombnumber : h == 3 ? Penguinnumber : dinonumber;
  if (t < 0 || t >= kSlotCount) return;
  if (BombModel[h])
    if (auto* body = BombModel[h]->get<engine::Body>()) body->kinematic = true;
  play_.clear(t);
  if (kBlastClip < static_cast<int>(CapAudioClip.size()))
    board::play_sound(source, CapAudioClip[kBlastClip]);
  if (row.blast_at_effect_anchor) {
    board::move_to_anchor(BombParticle, SlotUpPos[t]);
    board::show(BombParticle);
  } else {
    board::move_to_anchor(DinoParticle, Slot[t]);
    board::show(DinoParticle);
  }
  int left = core::ChangeCounter(engine().store(), row.count_key, -1, core::Floor::Zero);
  board::set_text(AnimalNoText[h], core::WholeNumber(left));
  if (h == 0) board::set_usable(AnimalBtn[0], false);
  slotcheck();
  // The markers go once the power-up has worked: their tint would change how every cap's
  // colour looks for the rest of the level, and the slots below them must take taps again.
  for (auto* layout : SlotLayout) {
    board::set_tappable(board::child(layout, 3), false);
    board::hide(board::child(layout, 3));
  }
  // The blast pays no coins, so no coin flash: the cleared slot and the count say what it did.
  board::move_to_anchor(BombModel[h], AnimalPos[t]);
  board::show(BombModel[h]);
  CheckDeadBoard();
}

void SortingManager::WatchGive(int h) {
  if (h < 0 || h >= kPowerUpCount) return;
  board::show(AnimalWatchModel[h]);
  board::hide(board::child(AnimalWatchBtn[h], 1));
  SetKey(kPowerUps[h].unlock_key, 1);
  // The video pays one use, there to be used at once on this board.
  core::ChangeCounter(engine().store(), kPowerUps[h].count_key, 1);
  board::show(GridObject);
  board::show(CapBucket);
  board::show(EnvAnimalModeHub);
  board::set_usable(AnimalWatchBtn[h], true);
  // The video pays a use, not coins: the figure and the count say so, no coin flash.
  LogEvent(std::string(kPowerUps[h].reward_event));
}

void SortingManager::FigureAnimation(int h) {
  if (h < 0 || h >= kPowerUpCount || Covered()) return;
  board::play_animation(AnimalWatchModel[h], std::string(kPowerUps[h].animation));
}

void SortingManager::expose_power_ups() {
  for (int h = 0; h < kPowerUpCount; ++h) {
    const PowerUpRow& row = kPowerUps[h];
    expose(std::string(row.use_op), [this, h] { UsePowerUp(h); });
    expose(std::string(row.select_op), [this, h](int n) { SlotSelect(h, n); });
    expose(std::string(row.clear_op), [this, h] { ClearPowerUpTarget(h); });
    expose(std::string(row.watch_op), [this, h] { WatchGive(h); });
    expose(std::string(row.animation_op), [this, h] { FigureAnimation(h); });
  }
  expose("WatchedPowerUp", [this](int h) { WatchedPowerUp(h); });
}

}  // namespace sorting
