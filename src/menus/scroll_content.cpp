/*
 * Sizes the bar's handle once at the start, then compares the bar's value each frame and moves the
 * content only when it has changed.
 */
#include "menus/scroll_content.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/widgets.h"

namespace menus {

void ScrollContent::start() {
  if (!content) return;
  home_ = content->position();
  float window = window_top - window_bottom;
  if (bar) bar->size = content_height > window ? window / content_height : 1.0f;
  place();
}

void ScrollContent::update(float) {
  if (bar && bar->value() != shown_value_) place();
}

void ScrollContent::place() {
  if (!content) return;
  float value = bar ? bar->value() : 0;
  shown_value_ = value;
  // A list 10 high in a window of 4 travels 6, so value 0.5 lifts it by 3; a shorter list stays
  // put.
  float travel = std::max(0.0f, content_height - (window_top - window_bottom));
  content->set_position(home_ + engine::Vec3{0, value * travel, 0});
}

}  // namespace menus
