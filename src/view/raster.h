#pragma once
// A picture composed in memory from shapes and text, layer over layer, to be stored and then
// drawn as one copy: a cap's five discs and symbol, a slot's glass, a backdrop with its glow.
// Each shape covers the same pixels as it would drawn straight into the frame, and the layers
// combine as they would there, so the copy looks like the layers drawn one by one.
#include <cstdint>
#include <vector>

#include "view/shapes.h"
#include "view/text_rasteriser.h"

namespace view {

class TextCache;

class Raster : public Shapes {
 public:
  // A clear picture of `w` x `h` pixels; `text` may be null (text is then left out).
  Raster(int w, int h, TextCache* text);

  using Shapes::rounded;
  void rounded(PixelRect r, float radius, engine::Colour c, float soft = 0) override;
  void fill(PixelRect r, engine::Colour c) override;
  void vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) override;
  void polygon(const Point* points, int count, engine::Colour c) override;
  void text(const std::string& s, PixelRect box, int size, engine::Colour c,
            bool bold = false) override;

  int width() const { return w_; }
  int height() const { return h_; }
  // ARGB8888, straight alpha, rows of width() pixels.
  const std::uint32_t* pixels() const { return pixels_.data(); }
  bool opaque() const;

 private:
  // `c` over the pixel, its alpha scaled by `coverage` (0..255).
  void blend(int x, int y, int coverage, engine::Colour c);
  // `c` at alpha `a` (1..255) over `p`.
  void put(std::uint32_t& p, int a, engine::Colour c);
  // Row y from x0 to x1 (inside the picture) under `c`, pixel x at coverage(x).
  template <class Coverage>
  void blend_span(int y, int x0, int x1, engine::Colour c, const Coverage& coverage);
  void blend_over_translucent(std::uint32_t& p, int a, engine::Colour c);
  // Row y from x0 to x1 (inside the picture) in an opaque colour.
  void opaque_row(int y, int x0, int x1, engine::Colour c);
  // Row y from x0 to x1 (inside the picture) under `c` at one coverage.
  void blend_row(int y, int x0, int x1, int coverage, engine::Colour c);
  // Every pixel was filled with an opaque colour: blending over an opaque pixel leaves it
  // opaque, so the picture stays opaque whatever comes over it.
  void covered_if(bool opaque, int x0, int x1, int y0, int y1);

  int w_, h_;
  TextCache* text_;
  std::vector<std::uint32_t> pixels_;
  bool covered_ = false;
  std::vector<std::uint8_t> corner_;  // the coverage of the corner being drawn
  TextBitmap glyphs_;                 // the text being drawn
};

}  // namespace view
