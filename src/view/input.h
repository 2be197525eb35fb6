#pragma once
// Turns mouse and touch input into the engine's taps and button presses, and moves scroll bars
// with the wheel and with drags. Press and release must land on the same object, as on a phone;
// a press that turns into a drag is a scroll, not a tap.
#include <vector>

#include "engine/engine.h"
#include "view/draw_list.h"
#include "view/viewport.h"

namespace view {

class Input {
 public:
  // Pointer events in window pixels (already scaled to the drawable). True when the game was
  // told something.
  bool pointer_down(float px, float py, const std::vector<DrawItem>& items, const Viewport& v);
  bool pointer_move(float px, float py, const std::vector<DrawItem>& items, const Viewport& v);
  bool pointer_up(float px, float py, engine::Engine& engine, const std::vector<DrawItem>& items,
                  const Viewport& v);
  bool wheel(float px, float py, float notches, const std::vector<DrawItem>& items,
             const Viewport& v);
  // Esc: presses the screen's back button, a shown, uncovered, interactable button whose name
  // says "back"; on a question the one that says no (a cancelling button, or NoBackHome). False
  // when the screen has none.
  static bool back(engine::Engine& engine, const std::vector<DrawItem>& items);

 private:
  bool down_ = false;
  bool dragging_ = false;
  Pick pressed_;  // compared by address only, never followed: the object may be gone by release
  float down_x_ = 0, down_y_ = 0, last_x_ = 0, last_y_ = 0;
};

}  // namespace view
