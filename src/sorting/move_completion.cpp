// The end of a move: 0.2 s after the drop the shared play path removes the target's top run and
// the lifted caps as one match; then the match pays here and the level's goal is checked.
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "core/reward_amounts.h"
#include "engine/engine.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
constexpr float kCompletePanelDelay = 2.0f;
constexpr int kCoinsPerMatch = core::kSortingMatchCoins;
}  // namespace

// Every move pays, also one whose target changed during the wait and removed nothing.
void SortingManager::pay(const board::Match&) {
  const int before = Key(core::keys::Coin);
  core::ChangeCounter(engine().store(), core::keys::Coin, kCoinsPerMatch);
  core::ChangeCounter(engine().store(), core::keys::SortingMatchCap, 1);
  if (valid_level(LevelIndex) && Key(core::keys::SortingMatchCap) == level_row(LevelIndex).goal)
    ReachGoal();
  Scoring();
  FlashPaid(Key(core::keys::Coin) - before);
  CheckDeadBoard();
}

void SortingManager::FlashPaid(int coins) {
  if (coins <= 0) return;
  board::set_text(CoinReward, core::GainText(coins));
  board::show(CoinReward);
}

void SortingManager::ReachGoal() {
  const LevelRow& row = level_row(LevelIndex);
  PayCompletion();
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
