// A board the player can no longer win on: no move left, the goal unmet and no power-up to use.
// A bought slot's random caps can lead the play there (its caps are drawn at random, so a run
// the goal needs can be matched away with them); the screen says so as soon as it happens and
// offers the level again for free. The restart is the level's own screen anew: owned slots stay
// owned (their keys), a tutorial whose slot is owned builds its board at once and sells
// nothing, so nothing is charged or granted twice.
#include "core/keys.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

bool SortingManager::BoardDead() const {
  if (!board_built || completion_paid || level_completed || !valid_level(LevelIndex)) return false;
  if (Key(core::keys::SortingMatchCap) >= level_row(LevelIndex).goal) return false;
  if (play_.flying() || play_.has_move()) return false;
  for (int h = 0; h < kPowerUpCount; ++h) {
    if (ArmedFlag(h)) return false;
    if (board::usable(AnimalBtn[h]) && board::shown(AnimalBtnHub) &&
        Key(kPowerUps[h].count_key) > 0)
      return false;
  }
  return true;
}

// Asked whenever the board settles (a move paid, a slot cleared or bought): a purchase that
// brings a move back takes the message away again.
void SortingManager::CheckDeadBoard() {
  const bool dead = BoardDead();
  if (dead && !board::shown(DeadBoardPanel))
    engine().log("NoMovesLeft_" + std::to_string(LevelIndex));
  board::set_shown(DeadBoardPanel, dead);
}

void SortingManager::RestartLevel() {
  if (Covered(DeadBoardPanel) || completion_paid) return;
  SetKey(core::keys::SortingMatchCap, 0);
  engine().scenes().load(core::scenes::kSorting);
}

}  // namespace sorting
