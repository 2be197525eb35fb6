#pragma once
// Self-hiding feedback messages and effects: the object hides itself `time` seconds after it is
// shown. Hiding it earlier (for example with its parent) cancels the pending hide, and the next
// showing starts a fresh delay.
#include "engine/component.h"

namespace menus {

class OffObj : public engine::Component {
 public:
  OffObj();
  std::string_view type_name() const override { return "OffObj"; }

  float time = 1.0f;  // seconds, scene value

  void off();

  void on_enable() override;
  void on_disable() override;
};

}  // namespace menus
