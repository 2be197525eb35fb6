#pragma once
// The delayed loader of the leave-the-mode panels: 3 s after the panel is shown, `scenename`
// replaces the current scene. Hiding the panel first cancels the load.
#include <string>

#include "engine/component.h"

namespace menus {

class LoadingScript : public engine::Component {
 public:
  LoadingScript();
  std::string_view type_name() const override { return "LoadingScript"; }

  static constexpr float kDelay = 3.0f;
  std::string scenename;  // scene value

  void loadingon();

  void on_enable() override;
  void on_disable() override;
};

}  // namespace menus
