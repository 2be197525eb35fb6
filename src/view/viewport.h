#pragma once
// Maps the 9 x 16 world-unit play field (x -4.5..4.5, y -8..8, y up) to window pixels, keeping
// its aspect (letterbox). The field always takes the whole window it can: ads find their own
// place (the letterbox, or the bands the screens leave free), the board never shrinks for them.
#include "engine/math.h"

namespace view {

inline constexpr float kFieldWidth = 9.0f;
inline constexpr float kFieldHeight = 16.0f;

struct Point {
  float x = 0, y = 0;
};

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class Viewport {
 public:
  void fit(int pixel_width, int pixel_height);

  int pixel_width() const { return width_; }
  int pixel_height() const { return height_; }
  float pixels_per_unit() const { return scale_; }
  PixelRect field() const { return field_; }  // the play field in pixels

  float to_px_x(float world_x) const { return field_.x + (world_x + kFieldWidth / 2) * scale_; }
  float to_px_y(float world_y) const { return field_.y + (kFieldHeight / 2 - world_y) * scale_; }
  float to_px(float world_length) const { return world_length * scale_; }
  // A world-space box centred at `centre`, in pixels.
  PixelRect box(engine::Vec3 centre, float w, float h) const;
  engine::Vec3 to_world(float px, float py) const;
  // The same mapping moved by (dx, dy) pixels: for drawing into a layer placed elsewhere.
  Viewport shifted(float dx, float dy) const {
    Viewport v = *this;
    v.field_.x += dx;
    v.field_.y += dy;
    return v;
  }

 private:
  int width_ = 0, height_ = 0;
  float scale_ = 1;
  PixelRect field_;
};

}  // namespace view
