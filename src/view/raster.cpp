#include "view/raster.h"

#include <algorithm>
#include <cmath>

#include "view/text_cache.h"

namespace view {

namespace {
// The pixel columns (or rows) whose centres lie in [from, from + length), as the renderers fill.
void span(float from, float length, int limit, int& first, int& end) {
  first = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
  end = std::min(limit, static_cast<int>(std::ceil(from + length - 0.5f)));
}
}  // namespace

Raster::Raster(int w, int h, TextCache* text)
    : w_(std::max(w, 0)),
      h_(std::max(h, 0)),
      text_(text),
      pixels_(static_cast<std::size_t>(w_) * h_, 0) {}

bool Raster::opaque() const {
  return covered_ || std::all_of(pixels_.begin(), pixels_.end(),
                                 [](std::uint32_t p) { return (p >> 24) == 255; });
}

// Every pixel of a composition comes through here, so the common cases (nothing under it,
// nothing showing through, an opaque pixel under it) are inlined and the rest is not.
inline void Raster::blend(int x, int y, int coverage, engine::Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  // The source's alpha as SDL reckons a picture's alpha under an alpha modulation: truncated.
  int a = coverage * c.a / 255;
  if (a <= 0) return;
  put(pixels_[static_cast<std::size_t>(y) * w_ + x], a, c);
}

inline void Raster::put(std::uint32_t& p, int a, engine::Colour c) {
  std::uint32_t da = p >> 24;
  if (a == 255 || da == 0) {  // nothing shows through, or nothing is under it
    p = static_cast<std::uint32_t>(a) << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 |
        c.b;
    return;
  }
  if (da == 255) {
    // Over an opaque pixel, SDL's own blend to the bit, so that a composed picture is the layers
    // drawn one by one to the level.
    auto channel = [&](int shift, std::uint8_t s) {
      std::uint32_t d = (p >> shift) & 0xFF;
      return (s * a / 255 + d * (255 - a) / 255) << shift;
    };
    p = 0xFF000000u | channel(16, c.r) | channel(8, c.g) | channel(0, c.b);
    return;
  }
  blend_over_translucent(p, a, c);
}

// A pixel whose alpha and whose pixel under it are those of the one before gets the same result:
// a backdrop's gradient is one colour a row, and a soft edge's alpha steps only every few pixels.
template <class Coverage>
void Raster::blend_span(int y, int x0, int x1, engine::Colour c, const Coverage& coverage) {
  std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * w_;
  std::uint32_t under = 0, over = 0;
  int last = -1;
  for (int x = x0; x < x1; ++x) {
    int a = coverage(x) * c.a / 255;
    if (a <= 0) continue;
    std::uint32_t& p = row[x];
    if (a == last && p == under) {
      p = over;
      continue;
    }
    last = a;
    under = p;
    put(p, a, c);
    over = p;
  }
}

void Raster::blend_over_translucent(std::uint32_t& p, int a, engine::Colour c) {
  std::uint32_t da = p >> 24;
  float sa = a / 255.0f;
  float dw = da / 255.0f * (1 - sa);  // the weight of what is under it
  float oa = sa + dw;
  auto channel = [&](int shift, std::uint8_t s) {
    float d = static_cast<float>((p >> shift) & 0xFF);
    float o = (s * sa + d * dw) / oa;
    return static_cast<std::uint32_t>(std::clamp(o + 0.5f, 0.0f, 255.0f)) << shift;
  };
  p = static_cast<std::uint32_t>(oa * 255 + 0.5f) << 24 | channel(16, c.r) | channel(8, c.g) |
      channel(0, c.b);
}

// A row of pixels under an opaque colour: what blend() leaves there, without asking per pixel.
void Raster::opaque_row(int y, int x0, int x1, engine::Colour c) {
  if (x1 <= x0) return;
  const std::uint32_t p = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * w_;
  std::fill(row + x0, row + x1, p);
}

void Raster::blend_row(int y, int x0, int x1, int coverage, engine::Colour c) {
  if (x1 <= x0) return;
  if (coverage * c.a / 255 == 255) return opaque_row(y, x0, x1, c);
  blend_span(y, x0, x1, c, [coverage](int) { return coverage; });
}

void Raster::covered_if(bool opaque, int x0, int x1, int y0, int y1) {
  if (opaque && x0 <= 0 && y0 <= 0 && x1 >= w_ && y1 >= h_) covered_ = true;
}

void Raster::rounded(PixelRect r, float radius, engine::Colour c, float soft) {
  RoundedBox b;
  if (c.a == 0 || !rounded_box(r, radius, soft, b)) return;
  if (b.extent() == 0) return fill(r, c);
  int e = b.extent();
  // Coverage as stored in a corner slice, a byte per pixel, so both ways give the same alpha; one
  // corner's worth, looked up for all four.
  corner_.resize(static_cast<std::size_t>(e + 1) * (e + 1));
  for (int dy = 0; dy <= e; ++dy)
    for (int dx = dy; dx <= e; ++dx)  // the same either side of the diagonal
      corner_[static_cast<std::size_t>(dy) * (e + 1) + dx] =
          corner_[static_cast<std::size_t>(dx) * (e + 1) + dy] =
              static_cast<std::uint8_t>(corner_coverage(dx, dy, b.radius, b.soft) * 255 + 0.5f);
  if (2 * b.radius >= b.soft) corner_[0] = 255;  // the solid middle
  int y0 = std::max(b.top, 0), y1 = std::min(b.bottom, h_);
  int x0 = std::max(b.left, 0), x1 = std::min(b.right, w_);
  // Between the corners' columns a row has one coverage.
  int mid0 = std::clamp(b.left + e, x0, x1), mid1 = std::clamp(b.right - e, mid0, x1);
  for (int y = y0; y < y1; ++y) {
    int dy = std::max({0, b.top + e - y, y - (b.bottom - 1 - e)});
    const std::uint8_t* row = &corner_[static_cast<std::size_t>(dy) * (e + 1)];
    auto corner = [&](int x) { return row[std::max({0, b.left + e - x, x - (b.right - 1 - e)})]; };
    blend_span(y, x0, mid0, c, corner);
    blend_row(y, mid0, mid1, row[0], c);
    blend_span(y, mid1, x1, c, corner);
  }
}

void Raster::fill(PixelRect r, engine::Colour c) {
  if (c.a == 0) return;
  int x0, x1, y0, y1;
  span(r.x, r.w, w_, x0, x1);
  span(r.y, r.h, h_, y0, y1);
  covered_if(c.a == 255, x0, x1, y0, y1);
  for (int y = y0; y < y1; ++y)
    if (c.a == 255)
      opaque_row(y, x0, x1, c);
    else
      blend_row(y, x0, x1, 255, c);
}

void Raster::vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) {
  int x0, x1, y0, y1;
  span(r.x, r.w, w_, x0, x1);
  span(r.y, r.h, h_, y0, y1);
  covered_if(top.a == 255 && bottom.a == 255, x0, x1, y0, y1);
  int height = std::max(2, static_cast<int>(std::ceil(r.h)));
  for (int y = y0; y < y1; ++y) {
    // The row of a strip of `height` pixels stretched over the box, as the frame draws it.
    int row = std::clamp(static_cast<int>((y + 0.5f - r.y) / r.h * height), 0, height - 1);
    engine::Colour c = mix(top, bottom, static_cast<float>(row) / (height - 1));
    if (c.a == 255)
      opaque_row(y, x0, x1, c);
    else if (c.a > 0)
      blend_row(y, x0, x1, 255, c);
  }
}

void Raster::polygon(const Point* p, int count, engine::Colour c) {
  if (count < 3 || c.a == 0) return;
  float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
  for (int i = 1; i < count; ++i) {
    minx = std::min(minx, p[i].x);
    maxx = std::max(maxx, p[i].x);
    miny = std::min(miny, p[i].y);
    maxy = std::max(maxy, p[i].y);
  }
  int x0, x1, y0, y1;
  span(minx, maxx - minx, w_, x0, x1);
  span(miny, maxy - miny, h_, y0, y1);
  // A pixel is in when its centre is on the inner side of every edge (either winding).
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      bool pos = false, neg = false;
      for (int i = 0; i < count; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % count];
        float cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        pos |= cross > 0;
        neg |= cross < 0;
      }
      if (!(pos && neg)) blend(x, y, 255, c);
    }
}

void Raster::text(const std::string& s, PixelRect box, int size, engine::Colour c, bool bold) {
  if (!text_ || s.empty() || size <= 0) return;
  TextBitmap& t = glyphs_;
  if (!text_->render(s, text_->fitting_size(s, size, bold, box.w), bold, t)) return;
  int left = static_cast<int>(std::round(box.x + (box.w - t.w) / 2));
  int top = static_cast<int>(std::round(box.y + (box.h - t.h) / 2));
  for (int y = 0; y < t.h; ++y) {
    const std::uint32_t* row = t.pixels.data() + static_cast<std::ptrdiff_t>(y) * t.w;
    for (int x = 0; x < t.w; ++x) blend(left + x, top + y, static_cast<int>(row[x] >> 24), c);
  }
}

}  // namespace view
