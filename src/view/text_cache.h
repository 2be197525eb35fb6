#pragma once
// Text as the front end's rasteriser draws it. A rendered string is kept in the painter's atlas
// and reused while it is still drawn, so unchanged text is never rendered twice; strings not
// drawn for a while are forgotten, and all of them when the atlas starts over.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math.h"
#include "view/atlas.h"
#include "view/text_rasteriser.h"
#include "view/viewport.h"

namespace view {

class Painter;

// What growing a string's coverage into its rim works with, kept between strings.
struct GrowScratch {
  struct Tap {
    std::ptrdiff_t offset;  // from a pixel to the one it reaches, in `best`
    float weight;
  };
  std::vector<Tap> taps;    // the reach's steps and their weights
  std::vector<float> best;  // the strongest coverage found so far, per pixel of the rim
};

class TextCache {
 public:
  // Both must outlive the cache.
  TextCache(Painter& painter, TextRasteriser& rasteriser)
      : painter_(painter), rasteriser_(rasteriser) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Text {
    AtlasCell cell;  // white-on-clear coverage; colour comes from the tint
    int w = 0, h = 0;
    int ascent = 0;
    // An outlined text's cell reaches `pad` pixels beyond the text all round, and `drop` more
    // below: it is drawn over (x - pad, y - pad, w + 2 pad, h + 2 pad + drop).
    int pad = 0, drop = 0;
  };
  // `text` at `pixel_size` (bold for titles); an empty cell for empty text.
  Text get(const std::string& text, int pixel_size, bool bold = false);
  // `text` in `ink` on a rim of `rim_colour` `rim` pixels wide, over a soft shadow of the rim
  // `drop` pixels down, composed into one coloured cell: drawn with a white tint (its alpha
  // fades it), one picture instead of three.
  Text outlined(const std::string& text, int pixel_size, bool bold, int rim, int drop,
                engine::Colour ink, engine::Colour rim_colour);
  // `text` rendered afresh (white on clear), for a picture being composed in memory; false for
  // empty text.
  bool render(const std::string& text, int pixel_size, bool bold, TextBitmap& out);
  // Width and height of `text` without rendering it.
  void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h);
  int ascent(int pixel_size, bool bold);
  // The size at which `text` fits `width` pixels: `pixel_size`, or smaller when it is wider.
  int fitting_size(const std::string& text, int pixel_size, bool bold, float width);

  // Called once per drawn frame: forgets strings that were not drawn for many frames.
  void end_frame();
  std::size_t size() const { return texts_.size(); }
  std::size_t renders() const { return renders_; }  // how many strings were rendered so far

 private:
  struct Entry {
    Text text;
    std::uint64_t used = 0;
  };
  // Text, size, bold, rim and drop (0 for plain text), ink and rim colours.
  using Key = std::tuple<std::string, int, bool, int, std::uint64_t>;
  Text fetch(const std::string& text, int pixel_size, bool bold, int rim, int drop,
             engine::Colour ink, engine::Colour rim_colour);
  void compose(const TextBitmap& glyphs, int rim, int drop, engine::Colour ink,
               engine::Colour rim_colour);
  Painter& painter_;
  TextRasteriser& rasteriser_;
  std::map<Key, Entry> texts_;
  TextBitmap scratch_;           // a string on its way into the atlas
  TextBitmap grown_, composed_;  // its rim, and the text on its rim
  GrowScratch grow_scratch_;
  std::uint64_t generation_ = 0;  // the atlas's, when texts_ was filled
  std::uint64_t frame_ = 0;
  std::size_t renders_ = 0;
};

}  // namespace view
