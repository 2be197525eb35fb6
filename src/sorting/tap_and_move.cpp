// The player's input: a tap lifts a slot's top run, a second tap on it puts the run back, a tap
// on another slot with the same top colour sends the run flying there and starts the move. The
// board model decides; this file moves the caps and shows the feedback.
#include "board/board_model.h"
#include "board/cap_stack.h"
#include "board/host_ops.h"
#include "board/run_lines.h"
#include "board/scene_mirror.h"
#include "engine/engine.h"
#include "sorting/grid_holder.h"
#include "sorting/sorting_manager.h"

namespace sorting {

void SortingManager::OnCLickBottle(int Firstindex) {
  // While lifted caps are in flight the board waits for the move to finish: a second move or a
  // put-back in that time would leave the removal step without the caps it expects.
  if (movecap || Covered()) return;
  if (Firstindex < 0 || Firstindex >= kSlotCount) return;
  const board::Board now = Model();
  switch (board::tap(now, Firstindex)) {
    case board::Tap::Ignored:
      return;
    case board::Tap::Lift:
      return LiftRun(now, Firstindex);
    case board::Tap::PutBack:
      return PutBackRun(now);
    case board::Tap::Drop:
      return ChooseTarget(now, Firstindex);
  }
}

void SortingManager::LiftRun(const board::Board& now, int i) {
  const board::Board after = board::lift(now, i, TotalMaterial.matcher());
  firsttutorial();
  selectedgrid = after.lifted;
  const int k = after.lifted_count;
  for (int m = 0; m < k; ++m)
    if (auto* cap = board::cap_at(*Slot[i], m)) temppos[m] = cap->position();
  SetLiftFlag(k);
  if (auto* holder = holders[i])
    for (int m = 0; m < k; ++m) board::move_to_anchor(board::cap_at(*Slot[i], m), holder->uppos[m]);
  engine().log(board::lift_line(static_cast<int>(now.slots[i].caps.size()), k));
  board::play_sound(Click);
}

void SortingManager::PutBackRun(const board::Board& now) {
  firsttutorial1();
  engine().log("MatchSame");
  const int k = now.lifted_count;
  if (k > 0) {
    board::put_back_caps(Slot[now.lifted], k, temppos);
    ClearLiftFlag(k);
    engine().log(board::put_back_line(k));
  }
  selectedgrid = board::put_back(now).lifted;
  board::play_sound(Click);
}

void SortingManager::ChooseTarget(const board::Board& now, int j) {
  const board::Drop drop = board::drop(now, j, TotalMaterial.matcher());
  // The level-0 pointer moves on for any slot with caps, whatever it makes of the drop.
  if (drop != board::Drop::Empty) firsttutorial1();
  if (drop == board::Drop::Empty || drop == board::Drop::OtherColour) {
    board::show(Emoji[0]);
    board::show(WrongCap);
    return;
  }
  if (drop != board::Drop::Accepted) return;
  const int s = now.lifted;
  Capmoveindex = j;
  board::play_animation(board::cap_at(*Slot[s], 0), "CapMoveAni");
  movecap = true;
  board::show(Emoji[3]);
  board::show(Nice);
  start_sequence(MoveDone(j, s));
  const board::Match m = board::match(now, j, TotalMaterial.matcher());
  engine().log(board::move_line(m.target_size, m.removed));
}

void SortingManager::FlyLiftedCaps(float dt) {
  if (!movecap || selectedgrid < 0 || selectedgrid >= kSlotCount) return;
  if (Capmoveindex < 0 || Capmoveindex >= kSlotCount) return;
  board::fly_lifted(Slot[selectedgrid], Slot[Capmoveindex], LiftedCount(), dt);
}

void SortingManager::firsttutorial() {
  if (LevelIndex != 0) return;
  engine::Object* arrow = TutorialArrow[0];
  board::show(arrow);
  board::show(board::child(arrow, 1));
  board::hide(board::child(arrow, 0));
  board::set_tappable(Slot[1], true);
}

void SortingManager::firsttutorial1() {
  if (LevelIndex != 0) return;
  engine::Object* arrow = TutorialArrow[0];
  board::show(arrow);
  board::show(board::child(arrow, 0));
  board::hide(board::child(arrow, 1));
  board::set_tappable(Slot[1], false);
}

void SortingManager::update(float dt) {
  FlyLiftedCaps(dt);
  if (boolFiller) FillerFrame(dt);
}

void SortingManager::expose_tap_and_move() {
  expose("OnCLickBottle", [this](int i) { OnCLickBottle(i); });
  expose("firsttutorial", [this] { firsttutorial(); });
  expose("firsttutorial1", [this] { firsttutorial1(); });
}

}  // namespace sorting
