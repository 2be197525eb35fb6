#include "menus/level_selection.h"

#include <algorithm>
#include <string>

#include "core/keys.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "menus/screen_support.h"
#include "menus/shake.h"
#include "menus/start_loading.h"

namespace menus {

namespace {

constexpr int kModeSorting = 1;

void Show(engine::Object* o, bool on) {
  if (o) o->set_active(on);
}

void ShowPart(engine::Object* level, int part, bool on) {
  if (level) Show(level->child(static_cast<std::size_t>(part)), on);
}

}  // namespace

LevelSelection::LevelSelection() {
  expose("UnlockLevelManager", [this] { UnlockLevelManager(); });
  expose("LevelSelect", [this](int level) { LevelSelect(level); });
  expose("Back", [this] { Back(); });
}

void LevelSelection::on_enable() {
  auto& store = engine().store();
  // Levels end at kLevels - 1, so a lock at or past the count is pulled back and the last level
  // shows as the newest.
  if (store.get(core::keys::SortingLevelLock) >= kLevels)
    store.set(core::keys::SortingLevelLock, kLevels - 1);
  Show(ModeText, false);
  Show(LevelText, true);
  Show(LevelBack, true);
  Show(ModeBack, false);
  UnlockLevelManager();
}

// A level's button works exactly while its lock mark is off; the scene builds every button
// locked and not interactable.
void LevelSelection::Open(int level, bool newest) {
  if (level < 0 || level >= static_cast<int>(Levels.size()) || !Levels[level]) return;
  engine::Object* button = Levels[level];
  ShowPart(button, kLockMark, false);
  if (newest) {
    ShowPart(button, kNewestMark, true);
    ShowPart(button, kNewestLabel, true);
  } else {
    ShowPart(button, kDoneMark, true);
  }
  if (auto* b = button->get<engine::Button>()) b->interactable = true;
  if (auto* t = button->get<engine::TapTarget>()) t->enabled = false;
}

void LevelSelection::UnlockLevelManager() {
  // In any other mode the buttons stay as they were.
  if (engine().store().get(core::keys::Mode) != kModeSorting) return;
  // A negative lock can only come from a damaged store; level 0 is always open.
  const int lock = std::max(0, engine().store().get(core::keys::SortingLevelLock));
  // A lock of 3 opens levels 0 to 2 as done and level 3 as the newest.
  for (int i = 0; i < lock; ++i) Open(i, false);
  Open(lock, true);
}

void LevelSelection::LockedLevel(int level) {
  const int lock = std::max(0, engine().store().get(core::keys::SortingLevelLock));
  if (level <= lock || level >= static_cast<int>(Levels.size())) return;
  // The tile shakes under the finger; the message under the list says what opens it.
  if (Levels[level])
    if (auto* shake = Levels[level]->get<Shake>()) shake->Start();
  if (!LockedNote) return;
  if (auto* label = LockedNote->get<engine::Label>())
    label->text =
        "Level " + std::to_string(level + 1) + " opens after level " + std::to_string(level);
  // Shown anew, so a second tap gives its message its whole time.
  LockedNote->set_active(false);
  LockedNote->set_active(true);
}

void LevelSelection::LevelSelect(int level) {
  if (level < 0 || level >= kLevels) {
    engine().log("LevelSelect: no level " + std::to_string(level));
    return;
  }
  auto& store = engine().store();
  // The choice is stored before loading starts, so it is already in place for whatever the loading
  // brings up.
  store.set(core::keys::SortingLevelIndex, level);
  StartLoading(engine(), Loading, core::scenes::kSorting);
  SendEvent("LevelSelection_" + std::to_string(store.get(core::keys::SortingLevelIndex)));
}

void LevelSelection::Back() {
  // Hides the component's own object; the widgets below are reached through separate pointers, and
  // Show skips those not wired.
  object().set_active(false);
  Show(ModeSelection, true);
  Show(ModeText, true);
  Show(LevelText, false);
  Show(LevelBack, false);
  Show(ModeBack, true);
}

}  // namespace menus
