/*
 * Works out the geometry, edge coverage and colour arithmetic behind the smooth shapes.
 * rounded_box snaps a box to whole pixels and yields the integer radius and blur that
 * corner_coverage takes. An arc is cut into quads and handed to the surface's own polygon. The
 * colour helpers keep no state.
 */
#include "view/shapes.h"

#include <algorithm>
#include <cmath>

namespace view {

namespace {
// Drops the fraction; mix adds 0.5 beforehand to round instead.
std::uint8_t clamp_byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

engine::Colour shade(engine::Colour c, float f) {
  if (f <= 1) return {clamp_byte(c.r * f), clamp_byte(c.g * f), clamp_byte(c.b * f), c.a};
  // The excess over 1 is the share of the way to white: 1.25 goes a quarter of the way, 2 or more
  // gives white.
  float t = std::min(f - 1, 1.0f);
  return mix(c, {255, 255, 255, c.a}, t);
}

engine::Colour with_alpha(engine::Colour c, float s) {
  c.a = clamp_byte(c.a * s);
  return c;
}

engine::Colour mix(engine::Colour a, engine::Colour b, float t) {
  auto lerp = [t](float x, float y) { return clamp_byte(x + (y - x) * t + 0.5f); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

engine::Colour multiply(engine::Colour a, engine::Colour b) {
  return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
          static_cast<std::uint8_t>(a.b * b.b / 255), static_cast<std::uint8_t>(a.a * b.a / 255)};
}

float luminance(engine::Colour c) {
  return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

bool rounded_box(PixelRect r, float radius, float soft, RoundedBox& out) {
  if (r.w <= 0 || r.h <= 0) return false;
  out.soft = static_cast<int>(std::lround(std::max(soft, 0.0f)));
  // Edges are rounded separately, so boxes sharing an edge meet on the same pixel: x 10.4 with
  // width 5.2 spans 10 to 16.
  out.left = static_cast<int>(std::lround(r.x)) - out.soft;
  out.top = static_cast<int>(std::lround(r.y)) - out.soft;
  out.right = static_cast<int>(std::lround(r.x + r.w)) + out.soft;
  out.bottom = static_cast<int>(std::lround(r.y + r.h)) + out.soft;
  int inner = std::min(out.right - out.left, out.bottom - out.top) - 2 * out.soft;
  out.radius = static_cast<int>(std::clamp(radius, 0.0f, inner / 2.0f));
  return out.right > out.left && out.bottom > out.top;
}

float corner_coverage(int dx, int dy, int radius, int soft) {
  float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) - radius;  // outside when positive
  if (soft > 0) {
    // The fade runs from half of soft inside the edge to soft outside it; on the edge t is 1/3,
    // coverage about 0.74.
    float t = std::clamp((d + soft * 0.5f) / (soft * 1.5f), 0.0f, 1.0f);
    return 1 - t * t * (3 - 2 * t);
  }
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void Shapes::arc(float cx, float cy, float radius, float thickness, float a0, float a1,
                 engine::Colour c) {
  constexpr int kSegments = 24;
  float inner = radius - thickness / 2, outer = radius + thickness / 2;
  auto at = [&](float r, float a) { return Point{cx + r * std::cos(a), cy + r * std::sin(a)}; };
  for (int i = 0; i < kSegments; ++i) {
    // One quad's t1 equals the next one's t0, so neighbours share an edge.
    float t0 = a0 + (a1 - a0) * i / kSegments, t1 = a0 + (a1 - a0) * (i + 1) / kSegments;
    Point p[4] = {at(inner, t0), at(outer, t0), at(outer, t1), at(inner, t1)};
    polygon(p, 4, c);
  }
}

}  // namespace view
