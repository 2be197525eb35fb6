#include "sorting/goal_display.h"

#include <algorithm>
#include <string>

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

void GoalDisplay::update(float) {
  SortingManager* m = SortingManager::ins;
  if (!GoalText || !m) return;
  std::string text;
  if (valid_level(m->LevelIndex)) {
    int goal = level_row(m->LevelIndex).goal;
    // Matches made after the goal (in the moments before the panel) still read as the goal.
    int made = std::clamp(engine().store().get(core::keys::SortingMatchCap), 0, goal);
    text = std::to_string(made) + " / " + std::to_string(goal);
  }
  if (GoalText->text != text) GoalText->text = text;
}

}  // namespace sorting
