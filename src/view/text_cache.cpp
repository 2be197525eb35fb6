#include "view/text_cache.h"

#include <algorithm>
#include <cmath>

#include "view/painter.h"

namespace view {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr float kShadowAlpha = 0.45f;  // an outlined text's shadow, under its rim

std::uint32_t pack_rgb(engine::Colour c) {
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}
constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;

int clamped(int pixel_size) {
  return std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
}

// `in`'s coverage grown by `rim` pixels: each pixel takes the strongest coverage within `rim`
// of it, softened over the last pixel so the outline's edge is smooth. Each covered pixel of
// `in` spreads its coverage through the weights of the reach (worked out once), so the clear
// pixels around and between the glyphs, most of a string, cost nothing; the maximum is the same
// whichever way it is taken.
void grow(const TextBitmap& in, int rim, TextBitmap& out, GrowScratch& scratch) {
  out.w = in.w + 2 * rim;
  out.h = in.h + 2 * rim;
  const int reach = rim + 1;
  // The coverage found so far, with a pixel of border all round: the reach of a pixel at the
  // edge of `in` ends one pixel outside `out`, and needs no test there.
  const int stride = out.w + 2;
  auto& taps = scratch.taps;
  taps.clear();
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      const float weight = std::clamp(reach - d, 0.0f, 1.0f);
      // The pixel of `out` that reads (sx, sy) through (dx, dy) is (sx + rim - dx, sy + rim - dy).
      if (weight > 0) taps.push_back({(rim - dy + 1) * stride + (rim - dx + 1), weight});
    }
  auto& best = scratch.best;
  best.assign(static_cast<std::size_t>(stride) * (out.h + 2), 0.0f);
  for (int sy = 0; sy < in.h; ++sy)
    for (int sx = 0; sx < in.w; ++sx) {
      const std::uint32_t alpha = in.pixels[static_cast<std::size_t>(sy) * in.w + sx] >> 24;
      if (alpha == 0) continue;
      const float a = static_cast<float>(alpha);
      float* at = best.data() + static_cast<std::ptrdiff_t>(sy) * stride + sx;
      for (const GrowScratch::Tap& t : taps) at[t.offset] = std::max(at[t.offset], a * t.weight);
    }
  out.pixels.resize(static_cast<std::size_t>(out.w) * out.h);
  for (int y = 0; y < out.h; ++y) {
    const float* row = best.data() + static_cast<std::ptrdiff_t>(y + 1) * stride + 1;
    std::uint32_t* to = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * out.w;
    for (int x = 0; x < out.w; ++x)
      to[x] =
          (row[x] > 0 ? static_cast<std::uint32_t>(std::lround(row[x])) << 24 : 0) | 0x00FFFFFFu;
  }
}
}  // namespace

bool TextCache::render(const std::string& text, int pixel_size, bool bold, TextBitmap& out) {
  if (text.empty()) return false;
  if (!rasteriser_.render(text, clamped(pixel_size), bold, out)) return false;
  ++renders_;
  return true;
}

TextCache::Text TextCache::get(const std::string& text, int pixel_size, bool bold) {
  return fetch(text, pixel_size, bold, 0, 0, {}, {});
}

TextCache::Text TextCache::outlined(const std::string& text, int pixel_size, bool bold, int rim,
                                    int drop, engine::Colour ink, engine::Colour rim_colour) {
  return fetch(text, pixel_size, bold, std::max(rim, 0), std::max(drop, 0), ink, rim_colour);
}

TextCache::Text TextCache::fetch(const std::string& text, int pixel_size, bool bold, int rim,
                                 int drop, engine::Colour ink, engine::Colour rim_colour) {
  if (text.empty()) return {};
  if (generation_ != painter_.generation()) {
    texts_.clear();
    generation_ = painter_.generation();
  }
  const bool outline = rim > 0 || drop > 0;
  const std::uint64_t colours =
      outline ? std::uint64_t{pack_rgb(ink)} << 32 | pack_rgb(rim_colour) : 0;
  Key key{text, pixel_size, bold, outline ? rim | drop << 8 : 0, colours};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (render(text, pixel_size, bold, scratch_)) {
      if (outline) compose(scratch_, rim, drop, ink, rim_colour);
      const TextBitmap& b = outline ? composed_ : scratch_;
      e.text.cell = painter_.store(b.w, b.h, b.pixels.data(), b.w);
      e.text.w = scratch_.w;
      e.text.h = scratch_.h;
      e.text.pad = outline ? rim : 0;
      e.text.drop = outline ? drop : 0;
      // Storing may have started the atlas over, taking this cache's earlier entries with it.
      if (generation_ != painter_.generation()) {
        texts_.clear();
        generation_ = painter_.generation();
      }
    }
    e.text.ascent = ascent(pixel_size, bold);
    it = texts_.emplace(std::move(key), e).first;
  }
  it->second.used = frame_;
  return it->second.text;
}

// The text (`glyphs`, coverage only) over its rim over the rim's shadow, in straight alpha.
void TextCache::compose(const TextBitmap& glyphs, int rim, int drop, engine::Colour ink,
                        engine::Colour rim_colour) {
  grow(glyphs, rim, grown_, grow_scratch_);
  TextBitmap& out = composed_;
  out.w = grown_.w;
  out.h = grown_.h + drop;
  out.pixels.assign(static_cast<std::size_t>(out.w) * out.h, 0);
  auto alpha = [](const TextBitmap& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.w || y >= b.h) return 0.0f;
    return static_cast<float>(b.pixels[static_cast<std::size_t>(y) * b.w + x] >> 24) / 255.0f;
  };
  // A pixel is made of three coverages; inside a rim or a glyph they repeat from one pixel to
  // the next, and so does the pixel.
  auto raw = [](const TextBitmap& b, int x, int y) -> std::uint32_t {
    if (x < 0 || y < 0 || x >= b.w || y >= b.h) return 0;
    return b.pixels[static_cast<std::size_t>(y) * b.w + x] >> 24;
  };
  std::uint32_t last_key = 0, last_pixel = 0;  // three coverages of 0 make a clear pixel
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const std::uint32_t key =
          raw(grown_, x, y) | raw(grown_, x, y - drop) << 8 | raw(glyphs, x - rim, y - rim) << 16;
      if (key != last_key) {
        last_key = key;
        last_pixel = 0;
        const float r = alpha(grown_, x, y), s = kShadowAlpha * alpha(grown_, x, y - drop);
        const float under = r + s * (1 - r);  // the rim and its shadow share a colour
        const float g = alpha(glyphs, x - rim, y - rim);
        const float a = g + under * (1 - g);
        if (a > 0) {
          auto channel = [&](std::uint8_t text, std::uint8_t back) {
            return static_cast<std::uint32_t>(std::lround((text * g + back * under * (1 - g)) / a));
          };
          last_pixel = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 |
                       channel(ink.r, rim_colour.r) << 16 | channel(ink.g, rim_colour.g) << 8 |
                       channel(ink.b, rim_colour.b);
        }
      }
      if (last_pixel) out.pixels[static_cast<std::size_t>(y) * out.w + x] = last_pixel;
    }
}

void TextCache::measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) {
  w = h = 0;
  rasteriser_.measure(text, clamped(pixel_size), bold, w, h);
}

int TextCache::ascent(int pixel_size, bool bold) {
  return rasteriser_.ascent(clamped(pixel_size), bold);
}

int TextCache::fitting_size(const std::string& text, int pixel_size, bool bold, float width) {
  if (width <= 0) return pixel_size;
  int w = 0, h = 0;
  measure(text, pixel_size, bold, w, h);
  if (w <= width) return pixel_size;
  return std::max(4, static_cast<int>(pixel_size * width / w));
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  std::erase_if(texts_, [&](const auto& e) { return frame_ - e.second.used > kForgetAfterFrames; });
}

}  // namespace view
