// The player's input: a tap lifts a slot's top run, a second tap on it puts the run back, a tap
// on another slot with the same top colour sends the run flying there and starts the move.
#include <vector>

#include "board/cap_stack.h"
#include "board/host_ops.h"
#include "board/stack_rules.h"
#include "engine/engine.h"
#include "sorting/grid_holder.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
// Flight speeds of lifted caps 0..3, in world units per second: the top cap leads.
constexpr std::array<float, 4> kFlightSpeed = {20, 15, 10, 5};
}  // namespace

void SortingManager::OnCLickBottle(int Firstindex) {
  // While lifted caps are in flight the board waits for the move to finish: a second move or a
  // put-back in that time would leave the removal step without the caps it expects.
  if (movecap) return;
  if (Firstindex < 0 || Firstindex >= kSlotCount) return;
  auto same = [this](int a, int b) { return SameColour(a, b); };

  if (selectedgrid == -1) {
    std::vector<int> colours = StackColours(Firstindex);
    if (colours.empty()) return;
    firsttutorial();
    selectedgrid = Firstindex;
    int n = static_cast<int>(colours.size());
    int k = board::lift_run(colours, same);
    for (int m = 0; m < k; ++m)
      if (auto* cap = board::cap_at(*Slot[Firstindex], m)) temppos[m] = cap->position();
    SetLiftFlag(k);
    if (auto* holder = holders[Firstindex])
      for (int m = 0; m < k; ++m)
        board::move_to_anchor(board::cap_at(*Slot[Firstindex], m), holder->uppos[m]);
    int shown_n = n > board::kMaxStack ? 1 : n;
    engine().log("Bool_" + std::to_string(shown_n) + "-" + std::to_string(k) + "_true");
    board::play_sound(Click);
    return;
  }

  if (Firstindex == selectedgrid) {
    firsttutorial1();
    engine().log("MatchSame");
    int k = LiftedCount();
    if (k > 0) {
      for (int m = 0; m < k; ++m)
        if (auto* cap = board::cap_at(*Slot[Firstindex], m)) cap->set_position(temppos[m]);
      ClearLiftFlag(k);
      engine().log("Bool_" + std::to_string(k) + "_false");
    }
    selectedgrid = -1;
    board::play_sound(Click);
    return;
  }

  int s = selectedgrid;
  std::vector<int> target = StackColours(Firstindex);
  if (target.empty()) {
    board::show(Emoji[0]);
    board::show(WrongCap);
    return;
  }
  firsttutorial1();
  if (!SameColour(target[0], CapColourAt(s, 0))) {
    board::show(Emoji[0]);
    board::show(WrongCap);
    return;
  }
  int n = static_cast<int>(target.size());
  if (n > board::kMaxStack) return;
  Capmoveindex = Firstindex;
  board::play_animation(board::cap_at(*Slot[s], 0), "CapMoveAni");
  movecap = true;
  board::show(Emoji[3]);
  board::show(Nice);
  start_sequence(MoveDone(Firstindex, s));
  int m = board::removal_run(target, CapColourAt(s, 0), same);
  engine().log("Slot_" + std::to_string(n) + "-" + std::to_string(m) + "_Move");
}

void SortingManager::FlyLiftedCaps(float dt) {
  if (!movecap || selectedgrid < 0 || selectedgrid >= kSlotCount) return;
  if (Capmoveindex < 0 || Capmoveindex >= kSlotCount || !Slot[Capmoveindex]) return;
  engine::Object* goal_cap = board::cap_at(*Slot[Capmoveindex], 0);
  if (!goal_cap) return;
  engine::Vec3 goal = goal_cap->position();
  int k = LiftedCount();
  for (int m = 0; m < k; ++m)
    if (auto* cap = board::cap_at(*Slot[selectedgrid], m))
      cap->set_position(engine::move_towards(cap->position(), goal, dt * kFlightSpeed[m]));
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
