#pragma once
// Pictures composed once in memory and then drawn as one copy each frame: a cap is five discs and
// a symbol, a slot six layers of glass, the field's backdrop a gradient and a glow over half a
// million pixels. Small ones go into the painter's atlas (so they batch with everything else),
// large ones into textures of their own, of which a few are kept.
#include <cstdint>
#include <list>
#include <unordered_map>

#include "view/painter.h"
#include "view/shapes.h"
#include "view/text_cache.h"

namespace view {

// What makes two pictures the same: its kind, its size in whole pixels and whatever else its
// drawing depends on (colours, a scale, a symbol), all of which the caller puts in.
struct PictureKey {
  int kind = 0;
  int w = 0, h = 0;
  std::int64_t a = 0, b = 0;
  bool operator==(const PictureKey&) const = default;
};

class Pictures {
 public:
  Pictures(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // Draws the picture `compose(shapes, box)` makes of `box` (its size taken in whole pixels, key.w
  // and key.h) with `margin` pixels around it for shadows and glows. Made the first time,
  // copied after; `scale` grows or shrinks the copy about the box's centre, `tint` multiplies it.
  template <class Compose>
  void draw(PictureKey key, PixelRect box, float margin, float scale, engine::Colour tint,
            const Compose& compose) {
    draw_any(key, box, margin, scale, tint, &compose, [](const void* f, Shapes& s, PixelRect r) {
      (*static_cast<const Compose*>(f))(s, r);
    });
  }

  std::size_t made() const { return made_; }  // pictures composed so far

 private:
  using Call = void (*)(const void*, Shapes&, PixelRect);
  struct Made {
    AtlasCell cell;         // in the atlas, or
    TextureId texture = 0;  // a texture of its own
    bool opaque = false;
    bool empty = false;  // not a pixel shows
    // The part of the composed picture that shows (its clear edges are not kept, so neither
    // stored nor copied), from its top left corner.
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Hash {
    std::size_t operator()(const PictureKey& k) const;
  };
  void draw_any(PictureKey key, PixelRect box, float margin, float scale, engine::Colour tint,
                const void* compose, Call call);
  const Made* make(const PictureKey& key, int margin, const void* compose, Call call);

  Painter& painter_;
  TextCache& text_;
  std::unordered_map<PictureKey, Made, Hash> made_in_atlas_;
  std::uint64_t generation_ = 0;                // the atlas's, when made_in_atlas_ was filled
  std::list<std::pair<PictureKey, Made>> own_;  // most recently drawn first
  std::size_t made_ = 0;
};

}  // namespace view
