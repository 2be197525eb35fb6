/*
 * Boxes, discs and shadows all pass through one path: the shape is snapped to whole pixels, a
 * white coverage texture is fetched or built for its radius and softness, and nine pieces of it
 * are stretched over the target with the colour applied as modulation. Polygons and arcs skip
 * textures and go to SDL as coloured triangles. The coverage textures and the latest gradient
 * strip stay cached between calls and belong to the renderer, so the object must be destroyed
 * before that renderer is. When a texture cannot be made, drawing falls back to a flat fill.
 */
#include "app/desktop/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

namespace {
constexpr std::size_t kMaxSlices = 256;  // a resize makes new radii; old ones are dropped

std::uint8_t clamp_byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

// Up to 1 the factor scales the channels; above 1 the excess is the share of white mixed in, so
// 1.12 turns 230 into 233 and anything from 2 up gives white. Alpha is kept either way.
engine::Colour shade(engine::Colour c, float f) {
  if (f <= 1) return {clamp_byte(c.r * f), clamp_byte(c.g * f), clamp_byte(c.b * f), c.a};
  float t = std::min(f - 1, 1.0f);
  return mix(c, {255, 255, 255, c.a}, t);
}

engine::Colour with_alpha(engine::Colour c, float s) {
  c.a = clamp_byte(c.a * s);
  return c;
}

// The added 0.5 rounds to nearest, because clamp_byte truncates. t is not limited here; a value
// outside 0..1 extrapolates and each channel is then clamped.
engine::Colour mix(engine::Colour a, engine::Colour b, float t) {
  auto lerp = [t](float x, float y) { return clamp_byte(x + (y - x) * t + 0.5f); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

float luminance(engine::Colour c) {
  return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

Shapes::~Shapes() {
  for (auto& [k, t] : slices_) SDL_DestroyTexture(t);
  if (gradient_) SDL_DestroyTexture(gradient_);
}

// A (2E+1)-pixel square holding a disc of `radius` around its centre pixel, its edge
// anti-aliased over one pixel or faded over `soft` pixels; E = radius + soft.
SDL_Texture* Shapes::slice(int radius, int soft) {
  auto key = std::make_pair(radius, soft);
  if (auto it = slices_.find(key); it != slices_.end()) return it->second;
  // Emptying the cache invalidates every pointer handed out earlier, so a caller must finish with
  // its texture before asking for another.
  if (slices_.size() >= kMaxSlices) {
    for (auto& [k, t] : slices_) SDL_DestroyTexture(t);
    slices_.clear();
  }
  int e = radius + soft, size = 2 * e + 1;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = std::max(std::abs(x - e) - 0.0f, 0.0f),
            dy = std::max(std::abs(y - e) - 0.0f, 0.0f);
      float d = std::sqrt(dx * dx + dy * dy) - radius;  // outside the disc when positive
      float a;
      if (soft > 0) {
        // The fade begins half of `soft` inside the disc and ends `soft` outside it. With soft 6,
        // coverage is full up to d = -3, half at d = 1.5 and zero at d = 6.
        float t = std::clamp((d + soft * 0.5f) / (soft * 1.5f), 0.0f, 1.0f);
        a = 1 - t * t * (3 - 2 * t);
      } else {
        // A pixel centred exactly on the radius is half covered, which puts the one-pixel ramp
        // evenly across the edge.
        a = std::clamp(0.5f - d, 0.0f, 1.0f);
      }
      pixels[static_cast<std::size_t>(y) * size + x] =
          (static_cast<std::uint32_t>(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
    }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // A failed texture is stored as null too, so it is not retried on every draw until the cache is
  // emptied.
  slices_[key] = t;
  return t;
}

void Shapes::rounded(PixelRect r, float radius, engine::Colour c, float soft) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  // Whole pixels throughout, so that the nine pieces neither overlap (a seam of double alpha)
  // nor leave gaps.
  int sf = static_cast<int>(std::lround(std::max(soft, 0.0f)));
  int left = static_cast<int>(std::lround(r.x)) - sf, top = static_cast<int>(std::lround(r.y)) - sf;
  int right = static_cast<int>(std::lround(r.x + r.w)) + sf;
  int bottom = static_cast<int>(std::lround(r.y + r.h)) + sf;
  int inner = std::min(right - left, bottom - top) - 2 * sf;  // shorter side, unblurred
  // Rounding down keeps two corners within the shorter side: a 40 by 20 box asked for radius 30
  // gets 10, and its middle row then has no height and is skipped.
  int rad = static_cast<int>(std::clamp(radius, 0.0f, inner / 2.0f));
  if (rad == 0 && sf == 0) return fill(r, c);
  SDL_Texture* t = slice(rad, sf);
  if (!t) return fill(r, c);
  // The texture is shared by every shape of this radius and softness and keeps its last tint, so
  // both modulations are set before each use.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  int e = rad + sf;
  const int xs[4] = {left, left + e, std::max(left + e, right - e), right};
  const int ys[4] = {top, top + e, std::max(top + e, bottom - e), bottom};
  // The texture is cut into a corner, its single centre pixel and the opposite corner: for e = 8,
  // columns 0-7, 8 and 9-16 of 17. Only the centre pixel is stretched, so corners keep their
  // shape.
  const int src[3] = {0, e, e + 1}, src_len[3] = {e, 1, e};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      int w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0 || h <= 0) continue;
      // The centre pixel has full coverage only if the radius reaches half the blur. With rad 3
      // and sf 8 it is slightly transparent, so the texture must be stretched there to match its
      // neighbours.
      if (row == 1 && col == 1 && 2 * rad >= sf) {  // solid middle: a plain fill is cheaper
        fill({static_cast<float>(xs[1]), static_cast<float>(ys[1]), static_cast<float>(w),
              static_cast<float>(h)},
             c);
        continue;
      }
      SDL_Rect from{src[col], src[row], src_len[col], src_len[row]};
      SDL_Rect to{xs[col], ys[row], w, h};
      SDL_RenderCopy(renderer_, t, &from, &to);
    }
}

void Shapes::fill(PixelRect r, engine::Colour c) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void Shapes::vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) {
  // At least two rows, since the blend below divides by height - 1.
  int height = std::max(2, static_cast<int>(std::ceil(r.h)));
  // Only one strip is kept, so alternating between two gradients rebuilds it on each call.
  if (!gradient_ || gradient_height_ != height || !(gradient_top_ == top) ||
      !(gradient_bottom_ == bottom)) {
    if (gradient_) SDL_DestroyTexture(gradient_);
    std::vector<std::uint32_t> px(height);
    for (int y = 0; y < height; ++y) {
      auto c = mix(top, bottom, static_cast<float>(y) / (height - 1));
      px[y] = 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 1, height, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    gradient_ = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (gradient_) SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_NONE);  // opaque: a plain copy
    gradient_height_ = height;
    gradient_top_ = top;
    gradient_bottom_ = bottom;
  }
  if (!gradient_) return fill(r, top);
  SDL_FRect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopyF(renderer_, gradient_, nullptr, &dst);
}

void Shapes::polygon(const SDL_FPoint* points, int count, engine::Colour c) {
  if (count < 3) return;
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<std::size_t>(count - 2) * 3);
  SDL_Color col{c.r, c.g, c.b, c.a};
  // A fan from the first point: five points give three triangles, nine vertices. This covers the
  // outline correctly only when it is convex.
  for (int i = 1; i + 1 < count; ++i)
    for (int k : {0, i, i + 1}) v.push_back({points[k], col, {0, 0}});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace desktop

namespace desktop {

void Shapes::arc(float cx, float cy, float radius, float thickness, float a0, float a1,
                 engine::Colour c) {
  constexpr int kSegments = 24;
  std::vector<SDL_Vertex> v;
  v.reserve(kSegments * 6);
  SDL_Color col{c.r, c.g, c.b, c.a};
  float inner = radius - thickness / 2, outer = radius + thickness / 2;
  auto at = [&](float r, float a) {
    return SDL_FPoint{cx + r * std::cos(a), cy + r * std::sin(a)};
  };
  for (int i = 0; i < kSegments; ++i) {
    // One segment's end angle is computed just as the next one's start, so neighbouring quads
    // share exact corners and leave no gap.
    float t0 = a0 + (a1 - a0) * i / kSegments, t1 = a0 + (a1 - a0) * (i + 1) / kSegments;
    SDL_FPoint p[4] = {at(inner, t0), at(outer, t0), at(outer, t1), at(inner, t1)};
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({p[k], col, {0, 0}});
  }
  // Without a texture, SDL_RenderGeometry takes the renderer's draw blend mode, so it must be set
  // here for alpha to count.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace desktop
