#include "view/text_cache.h"

#include <algorithm>

#include "view/painter.h"

namespace view {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;

int clamped(int pixel_size) {
  return std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
}
}  // namespace

bool TextCache::render(const std::string& text, int pixel_size, bool bold, TextBitmap& out) {
  if (text.empty()) return false;
  if (!rasteriser_.render(text, clamped(pixel_size), bold, out)) return false;
  ++renders_;
  return true;
}

TextCache::Text TextCache::get(const std::string& text, int pixel_size, bool bold) {
  if (text.empty()) return {};
  if (generation_ != painter_.generation()) {
    texts_.clear();
    generation_ = painter_.generation();
  }
  Key key{text, pixel_size, bold};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (render(text, pixel_size, bold, scratch_)) {
      e.text.cell = painter_.store(scratch_.w, scratch_.h, scratch_.pixels.data(), scratch_.w);
      e.text.w = scratch_.w;
      e.text.h = scratch_.h;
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
