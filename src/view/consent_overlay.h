#pragma once
// The consent module's form, drawn over the game while the module has it on screen: what it
// asks and its two choices. The player's choice goes back to the module, which tells the game.
#include "engine/engine.h"
#include "view/key_focus.h"
#include "view/view.h"
#include "view/viewport.h"

namespace view {

class ConsentOverlay {
 public:
  bool showing(const engine::Engine& engine) const;
  void draw(View& view, const engine::Engine& engine);
  // A click while the form is up: true (the game gets nothing); a choice is passed on.
  bool click(float px, float py, const Viewport& v, engine::Engine& engine);
  // Keyboard: the arrows and Tab move between the two choices, Enter or Space takes one.
  void key(Key k, engine::Engine& engine);
  bool keyed() const { return keyed_; }
  int focused_choice() const { return choice_; }  // 0 consent, 1 do not consent

 private:
  static PixelRect agree_box(const Viewport& v);
  static PixelRect decline_box(const Viewport& v);
  int choice_ = 0;
  bool keyed_ = false;
};

}  // namespace view
