#pragma once
// Play without a mouse: the arrow keys move a focus over what can be clicked on the screen (the
// slots, the buttons), Enter or Space clicks the focused thing, Tab walks through them in reading
// order. What can take the focus is what a click at its centre would reach, so the keys never
// offer something hidden under a panel.
#include <vector>

#include "engine/engine.h"
#include "view/draw_list.h"

namespace view {

enum class Key { Left, Right, Up, Down, Next, Previous, Activate, Back };

class KeyFocus {
 public:
  // Moves the focus; true when it moved (or appeared).
  bool move(Key direction, const std::vector<DrawItem>& items);
  // Clicks the focused thing: a button is pressed, a tap target tapped. False when nothing is
  // focused or it is no longer on offer.
  bool activate(engine::Engine& engine, const std::vector<DrawItem>& items);
  // The focused thing while it is still on offer, else null; the focus is shown only after a key
  // has been used and until the mouse is.
  const DrawItem* focused(const std::vector<DrawItem>& items) const;
  // When the focused thing has gone (its panel closed, a toggle swapped for its twin), the focus
  // passes to what is now nearest to where it was.
  void follow(const std::vector<DrawItem>& items);
  void hide() { shown_ = false; }
  bool shown() const { return shown_; }

 private:
  const engine::Object* focus_ = nullptr;  // compared by address only, never followed
  engine::Vec3 at_;                        // where it was last seen
  bool shown_ = false;
};

// Everything a click at the centre of its hit box reaches, in drawing order.
std::vector<const DrawItem*> clickable(const std::vector<DrawItem>& items);

}  // namespace view
