/*
 * Each positioner reads its stored level number once, at its start, and looks it up in its table;
 * without a match the bar is left as it was.
 */
#include "menus/scroll_script.h"

#include <string>

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"

namespace menus {

void ScrollScript::start() {
  const int lock = engine().store().get(core::keys::SortingLevelLock);
  engine().log(std::to_string(lock));
  auto pick = table.pick(lock);
  if (!pick) return;
  if (scroll) scroll->set_value(pick->value);
  // The logged row equals the number of rows when `above` was used.
  engine().log("Scroll-" + std::to_string(pick->row));
}

void ScrollScriptCharacter::start() {
  LevelIndex = engine().store().get(core::keys::SortingLevelIndex);
  auto pick = table.pick(LevelIndex);
  if (pick && scroll) scroll->set_value(pick->value);
}

}  // namespace menus
