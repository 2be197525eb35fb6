#pragma once
// Small pictures (corner slices, text, composed caps, slots and buttons) packed side by side into
// a few large textures, so that a frame draws from one texture in a handful of calls instead of
// one call per picture. Pictures are never freed one by one: when every page is full the atlas
// starts over, and whatever is drawn next is made again (caches compare generation()).
#include <cstdint>
#include <vector>

#include "view/presenter.h"

namespace view {

struct AtlasCell {
  TextureId texture = 0;
  TexelRect rect;  // the picture's pixels in the texture
  int texture_w = 0, texture_h = 0;
  explicit operator bool() const { return texture != 0; }
};

class Atlas {
 public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPages = 16;

  explicit Atlas(Presenter& presenter) : presenter_(presenter) {}
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Copies a picture in (ARGB8888, straight alpha, `pitch` in pixels). An empty cell when no page
  // has room (clear() and try again) or the picture is larger than a page.
  AtlasCell add(int w, int h, const std::uint32_t* pixels, int pitch);
  // A patch of opaque white on the same page as `cell` (the first page for an empty cell): plain
  // fills and polygons are drawn from it without changing texture.
  AtlasCell white(const AtlasCell& near);
  // Forgets every picture (the pages stay, to be filled again) and counts a new generation.
  void clear();
  std::uint64_t generation() const { return generation_; }
  std::size_t pages() const { return pages_.size(); }

 private:
  // Pictures stand on shelves, rows as tall as the first picture put there; a picture goes on
  // the lowest shelf that it fits without wasting much height, or on a new one.
  struct Shelf {
    int y = 0, h = 0, x = 0;  // x: where the next picture goes
  };
  struct Page {
    TextureId texture = 0;
    std::vector<Shelf> shelves;
    int next_y = 0;  // where the next shelf goes
    AtlasCell white;
  };
  bool place(Page& page, int w, int h, TexelRect& at);
  Page* open_page();
  AtlasCell put(Page& page, int w, int h, const std::uint32_t* pixels, int pitch);

  Presenter& presenter_;
  std::vector<Page> pages_;
  std::vector<std::uint32_t> scratch_;  // a picture with its clear border, on its way in
  std::uint64_t generation_ = 1;
};

}  // namespace view
