#pragma once
// The 30 mission levels: marks the done, newest and locked ones from "SortingLevelLock" and
// starts the chosen level through the loading panel.
#include <vector>

#include "engine/component.h"

namespace menus {

class LevelSelection : public engine::Component {
 public:
  static constexpr int kLevels = 30;
  // Parts of a level button, by child index.
  static constexpr int kNewestMark = 0;
  static constexpr int kNewestLabel = 1;
  static constexpr int kLockMark = 3;
  static constexpr int kDoneMark = 4;

  LevelSelection();
  std::string_view type_name() const override { return "LevelSelection"; }

  std::vector<engine::Object*> Levels;  // index = level index; parts 0..4 as children
  engine::Object* Loading = nullptr;
  engine::Object* ModeSelection = nullptr;
  engine::Object* ModeText = nullptr;
  engine::Object* LevelText = nullptr;
  engine::Object* ModeBack = nullptr;
  engine::Object* LevelBack = nullptr;
  engine::Object* LockedNote = nullptr;  // self-hiding: what opens a closed level

  void UnlockLevelManager();
  void LevelSelect(int level);
  // A tap on a closed level's tile: shakes the tile and says which level opens it; starts nothing.
  void LockedLevel(int level);
  void Back();

  void on_enable() override;

 private:
  void Open(int level, bool newest);
};

}  // namespace menus
