#pragma once
// The target marker of one sorting slot (child 3 of its decoration): while a power-up is armed,
// a tap hands this slot to it.
#include "engine/component.h"

namespace sorting {

class SortingBombDamage : public engine::Component, public engine::Published<SortingBombDamage> {
 public:
  std::string_view type_name() const override { return "SortingBombDamage"; }
  int locknumber = 0;
  int coin = 0, match = 0;  // not used

  void on_enable() override { publish(); }
  void on_tap() override;
};

}  // namespace sorting
