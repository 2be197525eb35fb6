// The end of a move: 0.2 s after the drop the target's top run and the lifted caps vanish as one
// match, then the match pays and the level's goal is checked.
#include "board/board_model.h"
#include "board/host_ops.h"
#include "board/run_lines.h"
#include "board/scene_mirror.h"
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
}  // namespace

engine::Sequence SortingManager::MoveDone(int FirstIndex, int Selectedidex) {
  const int t = FirstIndex, s = Selectedidex;
  co_await engine::wait_seconds(kRemovalDelay);

  movecap = false;
  selectedgrid = -1;
  board::Board now = Model();
  now.lifted = s;
  const int lifted = LiftedCount();
  const board::Match m = board::match(now, t, TotalMaterial.matcher());
  if (m.applies()) {
    board::show(CoinReward);
    board::show(Combo);
    board::set_text(ComboText, board::combo_text(m.removed));
    engine::Object* row = CapBucketSeries[t];
    board::show_collected_run(row, m.removed, m.colour, TotalMaterial);
    board::play_animation(CapBucket, "Bucket");
    for (auto* other : CapBucketSeries)
      if (other != row) board::hide(other);  // one row at a time in the display
    board::show(row);
    board::mirror_match(s >= 0 && s < kSlotCount ? Slot[s] : nullptr, Slot[t], m);
    ClearLiftFlag(lifted);
    engine().log(board::removal_line(m.target_size, m.removed));
  } else if (lifted > 0) {
    // The target changed during the wait: nothing is removed. The run goes back where it stood
    // and its flag is cleared, so that the next lift does not find a stale flag and remove the
    // wrong number of caps.
    board::put_back_caps(s >= 0 && s < kSlotCount ? Slot[s] : nullptr, lifted, temppos);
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
  GoalColourStep(LevelIndex);
  board::show(LevelCompleteParticle);
  if (row.goal_hides_tutorial0) HideTutorial(0);
  if (row.goal_hides_figure >= 0) board::hide(BombModel[row.goal_hides_figure]);
  if (row.goal_hides_dino_particle) board::hide(DinoParticle);
  invoke("CompletePanelOn", kCompletePanelDelay);
}

void SortingManager::GoalColourStep(int level) {
  if (!valid_level(level)) return;
  const int bound = level_row(level).goal_colour_bound;
  if (bound >= 0 && Key(core::keys::SortingMaterialPref) <= bound)
    core::ChangeCounter(engine().store(), core::keys::SortingMaterialPref, 1);
}

}  // namespace sorting
