#include "view/atlas.h"

#include <algorithm>

namespace view {

namespace {
constexpr int kBorder = 1;     // clear pixels around each picture: no neighbour bleeds in
constexpr int kWhiteSize = 4;  // the white patch; its middle is sampled
}  // namespace

Atlas::~Atlas() {
  for (auto& p : pages_) presenter_.destroy_texture(p.texture);
}

bool Atlas::place(Page& page, int w, int h, TexelRect& at) {
  Shelf* best = nullptr;
  for (auto& shelf : page.shelves) {
    bool fits = shelf.h >= h && shelf.x + w <= kPageSize;
    bool snug = shelf.h <= h + h / 2 + 4;
    if (fits && snug && (!best || shelf.h < best->h)) best = &shelf;
  }
  if (!best && page.next_y + h <= kPageSize) {
    page.shelves.push_back({page.next_y, h, 0});
    page.next_y += h;
    best = &page.shelves.back();
  }
  if (!best)  // the page is nearly full: any shelf with room will do
    for (auto& shelf : page.shelves)
      if (shelf.h >= h && shelf.x + w <= kPageSize) {
        best = &shelf;
        break;
      }
  if (!best) return false;
  at = {best->x, best->y, w, h};
  best->x += w;
  return true;
}

AtlasCell Atlas::put(Page& page, int w, int h, const std::uint32_t* pixels, int pitch) {
  int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
  TexelRect at;
  if (!place(page, bw, bh, at)) return {};
  // The texture's pixels start undefined on some renderers: the border is written with the
  // picture.
  scratch_.assign(static_cast<std::size_t>(bw) * bh, 0);
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels + static_cast<std::size_t>(y) * pitch, w,
                scratch_.begin() + static_cast<std::ptrdiff_t>((y + kBorder) * bw + kBorder));
  presenter_.update_texture(page.texture, at, scratch_.data(), bw);
  return {page.texture, {at.x + kBorder, at.y + kBorder, w, h}, kPageSize, kPageSize};
}

Atlas::Page* Atlas::open_page() {
  if (pages_.size() >= kMaxPages) return nullptr;
  // Pictures are drawn at their own size; a stretched piece (a corner slice's edge) is one pixel
  // wide, for which the nearest pixel the presenter samples is exact.
  TextureId t = presenter_.create_texture(kPageSize, kPageSize);
  if (!t) return nullptr;
  pages_.emplace_back();
  pages_.back().texture = t;
  Page& page = pages_.back();
  const std::vector<std::uint32_t> white(kWhiteSize * kWhiteSize, 0xFFFFFFFFu);
  page.white = put(page, kWhiteSize, kWhiteSize, white.data(), kWhiteSize);
  return &page;
}

AtlasCell Atlas::add(int w, int h, const std::uint32_t* pixels, int pitch) {
  if (w <= 0 || h <= 0 || w + 2 * kBorder > kPageSize || h + 2 * kBorder > kPageSize) return {};
  for (auto& page : pages_)
    if (AtlasCell c = put(page, w, h, pixels, pitch)) return c;
  Page* page = open_page();
  return page ? put(*page, w, h, pixels, pitch) : AtlasCell{};
}

AtlasCell Atlas::white(const AtlasCell& near) {
  for (auto& page : pages_)
    if (page.texture == near.texture) return page.white;
  if (pages_.empty() && !open_page()) return {};
  return pages_.front().white;
}

void Atlas::clear() {
  for (auto& page : pages_) {
    page.shelves.clear();
    page.next_y = 0;
    const std::vector<std::uint32_t> white(kWhiteSize * kWhiteSize, 0xFFFFFFFFu);
    page.white = put(page, kWhiteSize, kWhiteSize, white.data(), kWhiteSize);
  }
  ++generation_;
}

}  // namespace view
