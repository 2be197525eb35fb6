// The player's input: a tap lifts a slot's top run, a second tap on it puts the run back, a tap
// on another slot with the same top colour sends the run flying there and starts the move. The
// shared play path decides and moves the caps; this file is what the sorting screen adds to it:
// the level-0 pointer and where lifted caps wait.
#include "engine/engine.h"
#include "play/host_ops.h"
#include "sorting/grid_holder.h"
#include "sorting/sorting_manager.h"

namespace sorting {

void SortingManager::OnCLickBottle(int Firstindex) {
  if (Firstindex < 0 || Firstindex >= kSlotCount) return;
  play_.tap(Firstindex);
}

bool SortingManager::takes_tap(int) const {
  return !Covered();
}

void SortingManager::raise_cap(engine::Object& cap, int i, int m) {
  if (SortingGridHolder* holder = holders[i]) board::move_to_anchor(&cap, holder->uppos[m]);
}

void SortingManager::on_tap(const board::TapResult& r) {
  switch (r.outcome) {
    case board::Outcome::Lifted:
      return firsttutorial();
    case board::Outcome::PutBack:
      return firsttutorial1();
    default:
      // The level-0 pointer moves on for any slot with caps, whatever it makes of the drop.
      if (r.drop != board::Drop::Empty) firsttutorial1();
  }
}

engine::Sequence SortingManager::MoveDone(int FirstIndex, int Selectedidex) {
  return play_.MoveDone(FirstIndex, Selectedidex);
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
  play_.fly(dt);
  if (boolFiller) FillerFrame(dt);
}

void SortingManager::expose_tap_and_move() {
  expose("OnCLickBottle", [this](int i) { OnCLickBottle(i); });
  expose("firsttutorial", [this] { firsttutorial(); });
  expose("firsttutorial1", [this] { firsttutorial1(); });
}

}  // namespace sorting
