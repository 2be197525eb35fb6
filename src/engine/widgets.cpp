/*
 * Setters keep widget values in range, and a bound button calls a named operation on another
 * component.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ProgressBar::set_fill(float f) {
  // NaN is tested first because clamp would pass it through.
  fill_ = std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}

void Slider::set_value(float v) {
  value_ = std::isnan(v) ? min : std::clamp(v, min, max);
}

void Scrollbar::set_value(float v) {
  float next = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
  // Repeating a value does not fire on_change.
  if (next == value_) return;
  value_ = next;
  if (on_change) on_change(value_);
}

void Button::bind(Component& target, std::string op, std::optional<int> arg) {
  on_click = target.guarded([&target, op = std::move(op), arg] { target.call(op, arg); });
}

}  // namespace engine
