#include "app/desktop/viewport.h"

#include <algorithm>

namespace desktop {

void Viewport::fit(int pixel_width, int pixel_height, float top_strip, float bottom_strip) {
  width_ = std::max(pixel_width, 1);
  height_ = std::max(pixel_height, 1);
  top_strip = std::clamp(top_strip, 0.0f, height_ * 0.4f);
  bottom_strip = std::clamp(bottom_strip, 0.0f, height_ * 0.4f);
  float free_height = std::max(height_ - top_strip - bottom_strip, 1.0f);
  scale_ = std::min(width_ / kFieldWidth, free_height / kFieldHeight);
  float fw = kFieldWidth * scale_, fh = kFieldHeight * scale_;
  // Centre the field in the space between the strips; the strips hug the field's edges so that
  // a banner sits right above or below the board, as on a phone.
  float y = top_strip + (free_height - fh) / 2;
  field_ = {(width_ - fw) / 2, y, fw, fh};
  top_ = {field_.x, y - top_strip, fw, top_strip};
  bottom_ = {field_.x, y + fh, fw, bottom_strip};
}

PixelRect Viewport::box(engine::Vec3 centre, float w, float h) const {
  float pw = to_px(w), ph = to_px(h);
  return {to_px_x(centre.x) - pw / 2, to_px_y(centre.y) - ph / 2, pw, ph};
}

engine::Vec3 Viewport::to_world(float px, float py) const {
  return {(px - field_.x) / scale_ - kFieldWidth / 2, kFieldHeight / 2 - (py - field_.y) / scale_,
          0};
}

}  // namespace desktop
