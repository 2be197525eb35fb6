// The end of a move: 0.2 s after the drop the target's top run and the lifted caps vanish as one
// match, then the match pays and the level's goal is checked.
#include <vector>

#include "board/cap_stack.h"
#include "board/host_ops.h"
#include "board/stack_rules.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
constexpr float kRemovalDelay = 0.2f;
constexpr float kRewardDelay = 0.01f;
constexpr float kCompletePanelDelay = 2.0f;
constexpr int kCoinsPerMatch = 200;
constexpr int kBucketPictures = 4;
}  // namespace

engine::Sequence SortingManager::MoveDone(int FirstIndex, int Selectedidex) {
  const int t = FirstIndex, s = Selectedidex;
  co_await engine::wait_seconds(kRemovalDelay);

  movecap = false;
  selectedgrid = -1;
  std::vector<int> target = StackColours(t);
  int m = board::removal_run(target, CapColourAt(s, 0),
                             [this](int a, int b) { return SameColour(a, b); });
  int lifted = LiftedCount();
  if (m > 0) {
    board::show(CoinReward);
    board::show(Combo);
    board::set_text(ComboText, "+" + std::to_string(m));
    engine::Object* row = CapBucketSeries[t];
    int colour = target[0];
    for (int p = 0; p < kBucketPictures; ++p) {
      engine::Object* pic = board::child(row, p);
      if (pic && p < m) {
        pic->visual.colour_index = colour;
        if (TotalMaterial.valid(colour)) pic->visual.colour = TotalMaterial.at(colour).rgb;
      }
      board::set_shown(pic, p < m);
    }
    board::play_animation(CapBucket, "Bucket");
    for (auto* other : CapBucketSeries)
      if (other != row) board::hide(other);  // one row at a time in the display
    board::show(row);
    for (int k = 0; k < m; ++k) board::remove_cap(*board::cap_at(*Slot[t], k));
    for (int k = 0; k < lifted && Slot[s]; ++k)
      if (auto* cap = board::cap_at(*Slot[s], k)) board::remove_cap(*cap);
    ClearLiftFlag(lifted);
    engine().log("Destroy-" + std::to_string(target.size()) + "-" + std::to_string(m));
  } else if (lifted > 0) {
    // The target changed during the wait: nothing is removed. The run goes back where it stood
    // and its flag is cleared, so that the next lift does not find a stale flag and remove the
    // wrong number of caps.
    for (int k = 0; k < lifted && Slot[s]; ++k)
      if (auto* cap = board::cap_at(*Slot[s], k)) cap->set_position(temppos[k]);
    ClearLiftFlag(lifted);
  }

  co_await engine::wait_seconds(kRewardDelay);

  if (t >= 0 && t < kSlotCount) board::move_to_anchor(MatchCoinParticle, SlotUpPos[t]);
  board::show(MatchCoinParticle);
  core::ChangeCounter(engine().store(), core::keys::Coin, kCoinsPerMatch);
  core::ChangeCounter(engine().store(), core::keys::SortingMatchCap, 1);
  if (valid_level(LevelIndex) && Key(core::keys::SortingMatchCap) == level_row(LevelIndex).goal)
    ReachGoal();
  Scoring();
}

void SortingManager::ReachGoal() {
  const LevelRow& row = level_row(LevelIndex);
  if (row.goal_colour_bound >= 0 && Key(core::keys::SortingMaterialPref) <= row.goal_colour_bound)
    core::ChangeCounter(engine().store(), core::keys::SortingMaterialPref, 1);
  board::show(LevelCompleteParticle);
  if (row.goal_hides_tutorial0) HideTutorial(0);
  if (row.goal_hides_figure >= 0) board::hide(BombModel[row.goal_hides_figure]);
  if (row.goal_hides_dino_particle) board::hide(DinoParticle);
  invoke("CompletePanelOn", kCompletePanelDelay);
}

}  // namespace sorting
