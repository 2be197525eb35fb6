/*
 * Turns rounded boxes, fills, gradients, polygons and centred text into calls on the painter.
 * Corner slices live in the atlas and are remembered by radius and softness, but only for one
 * atlas generation, so that cache is checked against the painter's generation both before and
 * after a slice is stored. The gradient keeps a texture of its own, outside the atlas, and makes
 * it again when its height or colours change. When a slice or gradient texture cannot be had, a
 * flat fill stands in.
 */
#include "view/batched_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace view {

// The gradient texture is the only one owned here, as slices are cells of the atlas. The painter
// must still be alive at this point.
BatchedShapes::~BatchedShapes() {
  if (gradient_) painter_.presenter().destroy_texture(gradient_);
}

// A (2E+1)-pixel square holding a disc of `radius` around its centre pixel, its edge
// anti-aliased over one pixel or faded over `soft` pixels; E = radius + soft.
AtlasCell BatchedShapes::slice(int radius, int soft) {
  if (generation_ != painter_.generation()) {
    slices_.clear();
    generation_ = painter_.generation();
  }
  auto key = std::make_pair(radius, soft);
  if (auto it = slices_.find(key); it != slices_.end()) return it->second;
  // Radius 6 with soft 2 gives e = 8 and a 17-pixel square whose centre is pixel 8.
  int e = radius + soft, size = 2 * e + 1;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = corner_coverage(std::abs(x - e), std::abs(y - e), radius, soft);
      pixels[static_cast<std::size_t>(y) * size + x] =
          (static_cast<std::uint32_t>(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
    }
  AtlasCell cell = painter_.store(size, size, pixels.data(), size);
  // The new cell belongs to the new generation, so it is entered only after the stale ones are
  // dropped.
  if (generation_ != painter_.generation()) {  // the atlas started over to make room
    slices_.clear();
    generation_ = painter_.generation();
  }
  slices_[key] = cell;
  return cell;
}

void BatchedShapes::rounded(PixelRect r, float radius, engine::Colour c, float soft) {
  RoundedBox b;
  if (c.a == 0 || !rounded_box(r, radius, soft, b)) return;
  if (b.extent() == 0) return fill(r, c);
  AtlasCell t = slice(b.radius, b.soft);
  if (!t) return fill(r, c);
  int e = b.extent();
  // With e = 8, a box from 10 to 40 is cut at 10, 18, 32 and 40: the corners keep their size and
  // the slice's single centre column is stretched over the 14 pixels between. The max keeps the
  // cuts from running backwards in a box narrower than 2e.
  const int xs[4] = {b.left, b.left + e, std::max(b.left + e, b.right - e), b.right};
  const int ys[4] = {b.top, b.top + e, std::max(b.top + e, b.bottom - e), b.bottom};
  const int src[3] = {0, e, e + 1}, src_len[3] = {e, 1, e};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      int w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0 || h <= 0) continue;
      PixelRect to{static_cast<float>(xs[col]), static_cast<float>(ys[row]), static_cast<float>(w),
                   static_cast<float>(h)};
      if (row == 1 && col == 1 && 2 * b.radius >= b.soft) {  // solid middle: a fill is cheaper
        painter_.fill({to.x, to.y, to.w, to.h}, c);
        continue;
      }
      TexelRect from{t.rect.x + src[col], t.rect.y + src[row], src_len[col], src_len[row]};
      painter_.image(t, to, c, &from);
    }
}

void BatchedShapes::fill(PixelRect r, engine::Colour c) {
  painter_.fill(r, c);
}

void BatchedShapes::vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) {
  // At least two rows, so that the division by height - 1 below is never by zero. A height of 10.2
  // gives 11 rows, mixed in steps of a tenth.
  int height = std::max(2, static_cast<int>(std::ceil(r.h)));
  if (!gradient_ || gradient_height_ != height || !(gradient_top_ == top) ||
      !(gradient_bottom_ == bottom)) {
    Presenter& presenter = painter_.presenter();
    if (gradient_) presenter.destroy_texture(gradient_);
    std::vector<std::uint32_t> px(height);
    for (int y = 0; y < height; ++y) {
      auto c = mix(top, bottom, static_cast<float>(y) / (height - 1));
      px[y] = 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    // One pixel wide, stretched across at the nearest pixel: exact, and far cheaper than a
    // filtered stretch on a software renderer.
    gradient_ = presenter.create_texture(1, height);
    if (gradient_) presenter.update_texture(gradient_, {0, 0, 1, height}, px.data(), 1);
    gradient_height_ = height;
    gradient_top_ = top;
    gradient_bottom_ = bottom;
  }
  if (!gradient_) return fill(r, top);
  painter_.texture(gradient_, {r.x, r.y, r.w, r.h}, {255, 255, 255, 255},
                   Blend::None);  // opaque: a plain copy
}

// Cuts the outline into triangles that all share points[0], so it must be convex or at least
// wholly visible from that point. Fewer than three points draw nothing.
void BatchedShapes::polygon(const Point* points, int count, engine::Colour c) {
  if (count < 3) return;
  Point fan[3 * 16];
  int n = 0;
  for (int i = 1; i + 1 < count; ++i) {
    for (int k : {0, i, i + 1}) fan[n++] = points[k];
    // Sends a full buffer of 16 triangles, or what is left after the last one: five points make
    // three triangles, sent once at i = 3.
    if (n == 3 * 16 || i + 2 == count) {
      painter_.triangles(fan, n, c);
      n = 0;
    }
  }
}

void BatchedShapes::text(const std::string& s, PixelRect box, int size, engine::Colour c,
                         bool bold) {
  if (s.empty() || size <= 0) return;
  int fitted = text_.fitting_size(s, size, bold, box.w);
  TextCache::Text t = text_.get(s, fitted, bold);
  if (!t.cell) return;
  // Whole-pixel corners keep the text at its own size from being smeared between pixels.
  PixelRect dst{std::round(box.x + (box.w - t.w) / 2), std::round(box.y + (box.h - t.h) / 2),
                static_cast<float>(t.w), static_cast<float>(t.h)};
  painter_.image(t.cell, dst, c);
}

}  // namespace view
