#pragma once
// The two scroll positioners: on their first frame they bring the newest open level
// (`ScrollScript`) or the current level's animal band (`ScrollScriptCharacter`) into view.
#include "engine/component.h"
#include "menus/menu_data.h"

namespace engine {
class Scrollbar;
}

namespace menus {

class ScrollScript : public engine::Component {
 public:
  std::string_view type_name() const override { return "ScrollScript"; }
  engine::Scrollbar* scroll = nullptr;
  ScrollTable table;  // by "SortingLevelLock"

  void start() override;
};

class ScrollScriptCharacter : public engine::Component {
 public:
  std::string_view type_name() const override { return "ScrollScriptCharacter"; }
  engine::Scrollbar* scroll = nullptr;
  int LevelIndex = 0;
  ScrollTable table;  // by "SortingLevelIndex"; past its last row the bar stays put

  void start() override;
};

}  // namespace menus
