/*
 * Collects textured triangles in one vertex and index list that belongs to a single texture, and
 * hands the list to the presenter when the texture changes, when something needs a call of its
 * own, or on flush(). The last batch of a frame therefore needs a flush() to appear. Clipping is
 * applied to coordinates before anything is queued, and a measuring pass leaves the drawing
 * methods after they note their bounds.
 */
#include "view/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace view {

namespace {
// Above this many pixels a fill on the software renderer is its own call: a plain fill there runs
// at a fraction of the cost of a stretched, tinted picture, and an opaque one at a tenth.
constexpr float kOwnFillPixels = 64 * 64;

// Rectangles that do not meet give a width or height of 0, never a negative one: spans 0 to 10 and
// 20 to 30 give x 20, width 0.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

Painter::Painter(Presenter& presenter)
    : presenter_(presenter), software_(presenter.prefers_fills()), atlas_(presenter) {}

// A picture that could not fit even an empty page is turned away before the atlas is cleared, so
// it does not cost the other cells. The flush has to come before the clear, because queued
// triangles still sample the old cells. The current texture and the white patch belong to the old
// atlas and are forgotten with it.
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

// The flush comes before the assignment because it draws with current_, which must still be the
// texture the queued triangles were made for.
void Painter::use(TextureId texture) {
  if (texture == current_) return;
  flush();
  current_ = texture;
}

void Painter::touch(float x0, float y0, float x1, float y1) {
  if (clipping_) {  // only what the clip lets through is drawn
    x0 = std::max(x0, clip_.x);
    y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w);
    y1 = std::min(y1, clip_.y + clip_.h);
    // A point left of a clip from 10 to 20, say at 5, becomes x0 = 10 and x1 = 5 and is dropped
    // here.
    if (x1 < x0 || y1 < y0) return;
  }
  left_ = std::min(left_, x0);
  top_ = std::min(top_, y0);
  right_ = std::max(right_, x1);
  bottom_ = std::max(bottom_, y1);
}

void Painter::track(bool measure_only) {
  tracking_ = true;
  measuring_ = measure_only;
  // Inside out on purpose: the first touch replaces all four, and right_ still below left_ in
  // tracked() means nothing was touched.
  left_ = top_ = 1e30f;
  right_ = bottom_ = -1e30f;
}

PixelRect Painter::tracked() {
  tracking_ = measuring_ = false;
  if (right_ < left_) return {};
  return {left_, top_, right_ - left_, bottom_ - top_};
}

void Painter::vertex(float x, float y, engine::Colour c, float u, float v) {
  if (tracking_) touch(x, y, x, y);
  vertices_.push_back({{x, y}, {c.r, c.g, c.b, c.a}, {u, v}});
}

void Painter::quad(const PixelRect& dst, engine::Colour tint, float u0, float v0, float u1,
                   float v1) {
  int first = static_cast<int>(vertices_.size());
  vertex(dst.x, dst.y, tint, u0, v0);
  vertex(dst.x + dst.w, dst.y, tint, u1, v0);
  vertex(dst.x + dst.w, dst.y + dst.h, tint, u1, v1);
  vertex(dst.x, dst.y + dst.h, tint, u0, v1);
  // Two triangles sharing a diagonal: the order SDL's software renderer recognises as a plain copy.
  for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(first + k);
}

// Replaces the clip in force; clips do not nest, and unclip() does not bring an earlier one back.
void Painter::clip(const PixelRect& r) {
  clipping_ = true;
  clip_ = r;
}

void Painter::image(const AtlasCell& cell, const PixelRect& dst, engine::Colour tint,
                    const TexelRect* part) {
  if (!cell || tint.a == 0 || dst.w <= 0 || dst.h <= 0) return;
  if (measuring_) return touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  const TexelRect& src = part ? *part : cell.rect;
  float tw = static_cast<float>(cell.texture_w), th = static_cast<float>(cell.texture_h);
  float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
  PixelRect to = dst;
  if (clipping_) {
    to = intersect(dst, clip_);
    if (to.w <= 0 || to.h <= 0) return;
    // The picture keeps its scale: only the part inside is drawn.
    float du = (u1 - u0) / dst.w, dv = (v1 - v0) / dst.h;
    // The cut start waits in cu0 and cv0 because the next two lines still need the uncut u0 and
    // v0. For dst from x 0, 100 wide, a clip from 25 to 75 and u from 0 to 1, du is 0.01, cu0 is
    // 0.25 and u1 is 0.75.
    float cu0 = u0 + (to.x - dst.x) * du, cv0 = v0 + (to.y - dst.y) * dv;
    u1 = u0 + (to.x + to.w - dst.x) * du;
    v1 = v0 + (to.y + to.h - dst.y) * dv;
    u0 = cu0;
    v0 = cv0;
  }
  use(cell.texture);
  quad(to, tint, u0, v0, u1, v1);
}

void Painter::fill(PixelRect r, engine::Colour c) {
  if (measuring_) {
    if (r.w > 0 && r.h > 0 && c.a != 0) touch(r.x, r.y, r.x + r.w, r.y + r.h);
    return;
  }
  if (clipping_) r = intersect(r, clip_);
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  // The area is what is left after clipping: 64 by 64 gets its own call, 60 by 60 is queued. The
  // flush keeps the drawing order, since what is queued lies beneath this fill.
  if (software_ && r.w * r.h >= kOwnFillPixels) {
    flush();
    if (tracking_) touch(r.x, r.y, r.x + r.w, r.y + r.h);
    presenter_.fill(r, c);
    ++draw_calls_;
    return;
  }
  // The patch is looked up again whenever it is not on the current texture. If the atlas answers
  // with one that is, the fill joins the running batch; if not, use() starts a new one.
  if (white_.texture != current_ || !white_) white_ = atlas_.white(current_cell());
  if (!white_) return;
  // The middle of the patch: every pixel of the fill samples white.
  TexelRect middle{white_.rect.x + 1, white_.rect.y + 1, 2, 2};
  image(white_, {r.x, r.y, r.w, r.h}, c, &middle);
}

void Painter::triangles(const Point* points, int count, engine::Colour c) {
  if (count < 3 || c.a == 0) return;
  if (measuring_) {
    for (int i = 0; i < count; ++i) touch(points[i].x, points[i].y, points[i].x, points[i].y);
    return;
  }
  if (white_.texture != current_ || !white_) white_ = atlas_.white(current_cell());
  if (!white_) return;
  // Must come before any corner is queued: a flush empties the vertex list, and the indices below
  // are counted from its size.
  use(white_.texture);
  float u = (white_.rect.x + white_.rect.w / 2.0f) / white_.texture_w;
  float v = (white_.rect.y + white_.rect.h / 2.0f) / white_.texture_h;
  // Points beyond the last full three are not drawn: of 7 points, i takes 0 and 3 and the seventh
  // is left out.
  for (int i = 0; i + 2 < count; i += 3) {
    if (clipping_) {
      clipped_triangle(points + i, c, u, v);
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      indices_.push_back(static_cast<int>(vertices_.size()));
      vertex(points[i + k].x, points[i + k].y, c, u, v);
    }
  }
}

// One triangle cut by the four edges of the clip in turn (at most seven corners are left), then
// drawn as a fan. Every point has the same colour and texel, so nothing else needs cutting.
void Painter::clipped_triangle(const Point* corners, engine::Colour c, float u, float v) {
  std::array<Point, 8> a{corners[0], corners[1], corners[2]}, b{};
  int n = 3;
  const float left = clip_.x, top = clip_.y, right = clip_.x + clip_.w, bottom = clip_.y + clip_.h;
  // Signed distance inside each edge: x - left, right - x, y - top, bottom - y.
  const std::array<std::array<float, 3>, 4> edges = {
      {{1, 0, -left}, {-1, 0, right}, {0, 1, -top}, {0, -1, bottom}}};
  for (const auto& e : edges) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Point& p = a[i];
      const Point& q = a[(i + 1) % n];
      float dp = e[0] * p.x + e[1] * p.y + e[2], dq = e[0] * q.x + e[1] * q.y + e[2];
      if (dp >= 0) b[m++] = p;
      // The edge is crossed between p and q, so dp and dq differ and the division is defined. With
      // left at 10, p.x 4 and q.x 16, dp is -6, dq is 6, t is 0.5 and the new corner lies at x 10.
      if ((dp >= 0) != (dq >= 0)) {
        float t = dp / (dp - dq);
        b[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    n = m;
    // The result of this edge is the input of the next, so after the loop the final corners are in
    // a.
    std::swap(a, b);
    if (n < 3) return;
  }
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) vertex(a[i].x, a[i].y, c, u, v);
  // Cutting a triangle by straight edges leaves a convex shape, so a fan from corner 0 covers it:
  // five corners give 0 1 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < n; ++i)
    for (int k : {0, i, i + 1}) indices_.push_back(first + k);
}

void Painter::texture(TextureId texture, const PixelRect& dst, engine::Colour tint, Blend blend) {
  if (!texture) return;
  if (measuring_) return touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  if (clipping_ && !(intersect(dst, clip_) == dst)) {
    // Cut: the part inside as two textured triangles, blended over.
    PixelRect to = intersect(dst, clip_);
    if (to.w <= 0 || to.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    flush();
    // Here the texture coordinates are plain fractions of dst, as the whole texture spans it: dst
    // from x 100, 200 wide, cut at 150 gives u0 0.25.
    float u0 = (to.x - dst.x) / dst.w, v0 = (to.y - dst.y) / dst.h;
    float u1 = (to.x + to.w - dst.x) / dst.w, v1 = (to.y + to.h - dst.y) / dst.h;
    const Vertex corners[4] = {{{to.x, to.y}, tint, {u0, v0}},
                               {{to.x + to.w, to.y}, tint, {u1, v0}},
                               {{to.x + to.w, to.y + to.h}, tint, {u1, v1}},
                               {{to.x, to.y + to.h}, tint, {u0, v1}}};
    const int order[6] = {0, 1, 2, 2, 3, 0};
    presenter_.triangles(texture, corners, 4, order, 6);
    ++draw_calls_;
    return;
  }
  flush();
  if (tracking_) touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  presenter_.copy(texture, dst, tint, blend);
  ++draw_calls_;
}

void Painter::texture_part(TextureId texture, int w, int h, TexelRect from, const PixelRect& dst,
                           Blend blend) {
  if (!texture || from.w <= 0 || from.h <= 0) return;
  if (measuring_) return touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  PixelRect to = dst;
  if (clipping_ && !(intersect(dst, clip_) == dst)) {
    // Pixel for pixel: the part cut off the picture is cut off the source too.
    to = intersect(dst, clip_);
    if (to.w <= 0 || to.h <= 0) return;
    const int dx = static_cast<int>(std::lround(to.x - dst.x)),
              dy = static_cast<int>(std::lround(to.y - dst.y));
    // With from.w 100, dst.x 0 and a clip from 30 to 80, dx is 30 and the width is the smaller of
    // 70 and 50. The lower bound keeps the source within the part asked for.
    from = {from.x + dx, from.y + dy, std::min(from.w - dx, static_cast<int>(std::lround(to.w))),
            std::min(from.h - dy, static_cast<int>(std::lround(to.h)))};
    if (from.w <= 0 || from.h <= 0) return;
    // The target takes the rounded source size, so the copy is not stretched by a fraction of a
    // pixel.
    to.w = static_cast<float>(from.w);
    to.h = static_cast<float>(from.h);
  }
  flush();
  if (tracking_) touch(to.x, to.y, to.x + to.w, to.y + to.h);
  presenter_.copy_part(texture, from, w, h, to, blend);
  ++draw_calls_;
}

// The current texture stays set, so later triangles from it start a new batch without another
// switch. An empty queue costs no draw call, which lets callers flush freely.
void Painter::flush() {
  if (indices_.empty()) return;
  presenter_.triangles(current_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  ++draw_calls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace view
