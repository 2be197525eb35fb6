#include "view/text_cache.h"

#include <algorithm>
#include <cmath>

#include "view/painter.h"

namespace view {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;

int clamped(int pixel_size) {
  return std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
}

// `in`'s coverage grown by `rim` pixels: each pixel takes the strongest coverage within `rim`
// of it, softened over the last pixel so the outline's edge is smooth.
void grow(const TextBitmap& in, int rim, TextBitmap& out) {
  out.w = in.w + 2 * rim;
  out.h = in.h + 2 * rim;
  out.pixels.assign(static_cast<std::size_t>(out.w) * out.h, 0x00FFFFFFu);
  const int reach = rim + 1;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int sy = y - rim + dy;
        if (sy < 0 || sy >= in.h) continue;
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x - rim + dx;
          if (sx < 0 || sx >= in.w) continue;
          const float a =
              static_cast<float>(in.pixels[static_cast<std::size_t>(sy) * in.w + sx] >> 24);
          if (a <= best) continue;
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          best = std::max(best, a * std::clamp(reach - d, 0.0f, 1.0f));
        }
      }
      out.pixels[static_cast<std::size_t>(y) * out.w + x] =
          static_cast<std::uint32_t>(std::lround(best)) << 24 | 0x00FFFFFFu;
    }
}
}  // namespace

bool TextCache::render(const std::string& text, int pixel_size, bool bold, TextBitmap& out) {
  if (text.empty()) return false;
  if (!rasteriser_.render(text, clamped(pixel_size), bold, out)) return false;
  ++renders_;
  return true;
}

TextCache::Text TextCache::get(const std::string& text, int pixel_size, bool bold, int rim) {
  if (text.empty()) return {};
  if (generation_ != painter_.generation()) {
    texts_.clear();
    generation_ = painter_.generation();
  }
  Key key{text, pixel_size, bold, rim};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (render(text, pixel_size, bold, scratch_)) {
      if (rim > 0) grow(scratch_, rim, grown_);
      const TextBitmap& b = rim > 0 ? grown_ : scratch_;
      e.text.cell = painter_.store(b.w, b.h, b.pixels.data(), b.w);
      e.text.w = b.w;
      e.text.h = b.h;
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
