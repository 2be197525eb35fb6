#pragma once
// UI widgets and tap targets. Each is a component that holds state the game sets and the front
// end draws; behaviour stays in the game's components.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Label : public Component {
 public:
  std::string_view type_name() const override { return "Label"; }
  std::string text;  // may carry the <size=N> mark-up, kept as written
  float font_size = 32;
  Colour colour{255, 255, 255, 255};
};

class Image : public Component {
 public:
  std::string_view type_name() const override { return "Image"; }
  std::string picture;
  Colour colour{255, 255, 255, 255};
};

class ProgressBar : public Component {
 public:
  std::string_view type_name() const override { return "ProgressBar"; }
  float fill() const { return fill_; }
  void set_fill(float f);  // clamped to 0..1; NaN reads as 0

 private:
  float fill_ = 0;
};

class Slider : public Component {
 public:
  std::string_view type_name() const override { return "Slider"; }
  float min = 0, max = 1;
  float value() const { return value_; }
  void set_value(float v);  // clamped to min..max

 private:
  float value_ = 0;
};

class Scrollbar : public Component {
 public:
  std::string_view type_name() const override { return "Scrollbar"; }
  float value() const { return value_; }
  void set_value(float v);  // clamped to 0..1
  float size = 0.2f;        // handle length as a share of the track
  bool vertical = true;
  std::function<void(float)> on_change;

 private:
  float value_ = 0;
};

class Button : public Component {
 public:
  std::string_view type_name() const override { return "Button"; }
  bool interactable = true;
  // A question's "no": the back key presses it before any other button of the screen.
  bool cancels = false;
  std::function<void()> on_click;
  // Binds the click to an exposed operation of another component.
  void bind(Component& target, std::string op, std::optional<int> arg = std::nullopt);
};

// What makes an object tappable. Press and release on the same object make a tap; a disabled
// target ignores it.
class TapTarget : public Component {
 public:
  std::string_view type_name() const override { return "TapTarget"; }
  bool enabled = true;
  float width = 0, height = 0;  // hit box in world units; 0 takes the visual's size
  std::function<void()> on_tap_fn;
  void on_tap() override {
    if (on_tap_fn) on_tap_fn();
  }
};

// A window onto what lies below it: the object and everything under it are drawn, and take
// taps, only inside this box (world units, centred on the object). A list scrolled through a
// window keeps its rows beyond it out of sight and out of reach. Windows inside windows cut to
// what both show.
class ClipArea : public Component {
 public:
  std::string_view type_name() const override { return "ClipArea"; }
  float width = 0, height = 0;
};

}  // namespace engine
