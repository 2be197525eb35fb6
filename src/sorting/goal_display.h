#pragma once
// The level's goal and how far the player is, in the HUD: "2 / 3" matches.
#include "engine/component.h"

namespace engine {
class Label;
}

namespace sorting {

class GoalDisplay : public engine::Component {
 public:
  std::string_view type_name() const override { return "GoalDisplay"; }

  engine::Label* GoalText = nullptr;

  void update(float dt) override;
};

}  // namespace sorting
