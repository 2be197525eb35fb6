#pragma once
// Shapes drawn into the frame through the painter: a rounded box is nine pieces of a corner slice
// (a small coverage picture made once per radius, kept in the atlas) tinted by colour, a fill or
// polygon is drawn from the atlas's white patch, a gradient is a one-pixel-wide strip stretched.
#include <map>
#include <utility>

#include "view/atlas.h"
#include "view/painter.h"
#include "view/shapes.h"
#include "view/text_cache.h"

namespace view {

class BatchedShapes : public Shapes {
 public:
  BatchedShapes(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}
  ~BatchedShapes() override;
  BatchedShapes(const BatchedShapes&) = delete;
  BatchedShapes& operator=(const BatchedShapes&) = delete;

  using Shapes::rounded;
  void rounded(PixelRect r, float radius, engine::Colour c, float soft = 0) override;
  void fill(PixelRect r, engine::Colour c) override;
  void vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) override;
  void polygon(const Point* points, int count, engine::Colour c) override;
  void text(const std::string& s, PixelRect box, int size, engine::Colour c,
            bool bold = false) override;

 private:
  AtlasCell slice(int radius, int soft);

  Painter& painter_;
  TextCache& text_;
  std::map<std::pair<int, int>, AtlasCell> slices_;
  std::uint64_t generation_ = 0;  // the atlas's, when slices_ was filled
  TextureId gradient_ = 0;
  int gradient_height_ = 0;
  engine::Colour gradient_top_, gradient_bottom_;
};

}  // namespace view
