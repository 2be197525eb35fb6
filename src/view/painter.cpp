#include "view/painter.h"

#include <utility>

namespace view {

namespace {
// Above this many pixels a fill on the software renderer is its own call: a plain fill there runs
// at a fraction of the cost of a stretched, tinted picture, and an opaque one at a tenth.
constexpr float kOwnFillPixels = 64 * 64;
}  // namespace

Painter::Painter(Presenter& presenter)
    : presenter_(presenter), software_(presenter.prefers_fills()), atlas_(presenter) {}

AtlasCell Painter::store(int w, int h, const std::uint32_t* pixels, int pitch) {
  if (AtlasCell c = atlas_.add(w, h, pixels, pitch)) return c;
  if (w + 2 > Atlas::kPageSize || h + 2 > Atlas::kPageSize) return {};
  flush();
  atlas_.clear();
  current_ = 0;
  white_ = {};
  restarted_ = true;
  return atlas_.add(w, h, pixels, pitch);
}

void Painter::use(TextureId texture) {
  if (texture == current_) return;
  flush();
  current_ = texture;
}

void Painter::vertex(float x, float y, engine::Colour c, float u, float v) {
  vertices_.push_back({{x, y}, {c.r, c.g, c.b, c.a}, {u, v}});
}

void Painter::image(const AtlasCell& cell, const PixelRect& dst, engine::Colour tint,
                    const TexelRect* part) {
  if (!cell || tint.a == 0 || dst.w <= 0 || dst.h <= 0) return;
  use(cell.texture);
  const TexelRect& src = part ? *part : cell.rect;
  float tw = static_cast<float>(cell.texture_w), th = static_cast<float>(cell.texture_h);
  float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
  int first = static_cast<int>(vertices_.size());
  vertex(dst.x, dst.y, tint, u0, v0);
  vertex(dst.x + dst.w, dst.y, tint, u1, v0);
  vertex(dst.x + dst.w, dst.y + dst.h, tint, u1, v1);
  vertex(dst.x, dst.y + dst.h, tint, u0, v1);
  // Two triangles sharing a diagonal: the order SDL's software renderer recognises as a plain copy.
  for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(first + k);
}

void Painter::fill(PixelRect r, engine::Colour c) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  if (software_ && r.w * r.h >= kOwnFillPixels) {
    flush();
    presenter_.fill(r, c);
    ++draw_calls_;
    return;
  }
  if (white_.texture != current_ || !white_) white_ = atlas_.white(current_cell());
  if (!white_) return;
  // The middle of the patch: every pixel of the fill samples white.
  TexelRect middle{white_.rect.x + 1, white_.rect.y + 1, 2, 2};
  image(white_, {r.x, r.y, r.w, r.h}, c, &middle);
}

void Painter::triangles(const Point* points, int count, engine::Colour c) {
  if (count < 3 || c.a == 0) return;
  if (white_.texture != current_ || !white_) white_ = atlas_.white(current_cell());
  if (!white_) return;
  use(white_.texture);
  float u = (white_.rect.x + white_.rect.w / 2.0f) / white_.texture_w;
  float v = (white_.rect.y + white_.rect.h / 2.0f) / white_.texture_h;
  for (int i = 0; i + 2 < count; i += 3)
    for (int k = 0; k < 3; ++k) {
      indices_.push_back(static_cast<int>(vertices_.size()));
      vertex(points[i + k].x, points[i + k].y, c, u, v);
    }
}

void Painter::texture(TextureId texture, const PixelRect& dst, engine::Colour tint, Blend blend) {
  if (!texture) return;
  flush();
  presenter_.copy(texture, dst, tint, blend);
  ++draw_calls_;
}

void Painter::flush() {
  if (indices_.empty()) return;
  presenter_.triangles(current_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  ++draw_calls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace view
