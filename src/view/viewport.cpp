/*
 * Fits the field into the window and converts between world units and pixels, using the scale and
 * origin that fit stores.
 */
#include "view/viewport.h"

#include <algorithm>

namespace view {

void Viewport::fit(int pixel_width, int pixel_height) {
  // At least 1, so the scale that to_world divides by stays above zero.
  width_ = std::max(pixel_width, 1);
  height_ = std::max(pixel_height, 1);
  // A 1080 x 2400 window gives min(120, 150) = 120, leaving 240 pixels above and below.
  scale_ = std::min(width_ / kFieldWidth, height_ / kFieldHeight);
  float fw = kFieldWidth * scale_, fh = kFieldHeight * scale_;
  field_ = {(width_ - fw) / 2, (height_ - fh) / 2, fw, fh};
}

PixelRect Viewport::box(engine::Vec3 centre, float w, float h) const {
  float pw = to_px(w), ph = to_px(h);
  return {to_px_x(centre.x) - pw / 2, to_px_y(centre.y) - ph / 2, pw, ph};
}

engine::Vec3 Viewport::to_world(float px, float py) const {
  return {(px - field_.x) / scale_ - kFieldWidth / 2, kFieldHeight / 2 - (py - field_.y) / scale_,
          0};
}

}  // namespace view
