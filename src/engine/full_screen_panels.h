#pragma once
// The panels of a screen that cover the whole field. While one is up nothing under it takes a
// tap or a press: the window's picking stops at the panel, and a controller asks `covers`
// before it acts on a tap, a button or a console command, so every way in refuses alike.
#include <initializer_list>
#include <vector>

namespace engine {

class Object;

class FullScreenPanels {
 public:
  FullScreenPanels() = default;
  // In the order they are drawn, the topmost last.
  FullScreenPanels(std::initializer_list<Object*> panels) : panels_(panels) {}

  // Whether a panel is up that `o` is not part of (any panel for null). Only the panels drawn
  // above `o`'s own panel cover it: a button of a panel stays usable while that panel is on top.
  bool covers(const Object* o = nullptr) const;
  const std::vector<Object*>& panels() const { return panels_; }

 private:
  std::vector<Object*> panels_;
};

}  // namespace engine
