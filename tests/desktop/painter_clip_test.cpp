// The painter cuts what it draws to a clip box on the geometry itself, so every presenter shows
// the same cut: nothing lands outside the box, what lies inside keeps its whole area, and a cut
// picture keeps its scale (its texels move with the cut edge).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "view/painter.h"

namespace {

using view::PixelRect;
using view::Point;

// Records the triangles it is handed, in pixels, with their texture.
class RecordingPresenter : public view::Presenter {
 public:
  struct Triangle {
    view::TextureId texture;
    std::array<view::Vertex, 3> corners;
  };
  std::vector<Triangle> drawn;
  int copies = 0;
  struct Part {
    view::TexelRect from;
    PixelRect dst;
  };
  std::vector<Part> parts;

  void output_size(int& w, int& h) const override { w = h = 200; }
  view::TextureId create_texture(int, int) override { return ++next_; }
  void update_texture(view::TextureId, view::TexelRect, const std::uint32_t*, int) override {}
  void destroy_texture(view::TextureId) override {}
  void triangles(view::TextureId t, const view::Vertex* v, int, const int* indices,
                 int count) override {
    for (int i = 0; i + 2 < count; i += 3)
      drawn.push_back({t, {v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]}});
  }
  void copy(view::TextureId, PixelRect, engine::Colour, view::Blend) override { ++copies; }
  void copy_part(view::TextureId, view::TexelRect from, int, int, PixelRect dst,
                 view::Blend) override {
    parts.push_back({from, dst});
  }
  void fill(PixelRect, engine::Colour) override {}

 private:
  view::TextureId next_ = 0;
};

float area(const RecordingPresenter::Triangle& t) {
  const auto& a = t.corners[0].position;
  const auto& b = t.corners[1].position;
  const auto& c = t.corners[2].position;
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

constexpr PixelRect kClip{50, 50, 100, 60};  // x 50..150, y 50..110

bool inside_clip(const Point& p) {
  constexpr float e = 1e-3f;
  return p.x >= kClip.x - e && p.x <= kClip.x + kClip.w + e && p.y >= kClip.y - e &&
         p.y <= kClip.y + kClip.h + e;
}

TEST(PainterClip, ATriangleKeepsExactlyItsPartInsideTheBox) {
  const struct {
    const char* what;
    std::array<Point, 3> corners;
    float kept;  // area inside the clip
  } cases[] = {
      {"inside", {{{60, 60}, {100, 60}, {60, 100}}}, 800},
      {"outside", {{{0, 0}, {40, 0}, {0, 40}}}, 0},
      {"across the left edge", {{{30, 60}, {70, 60}, {30, 100}}}, 200},  // the part x >= 50
      {"over a corner", {{{40, 40}, {60, 40}, {40, 60}}}, 0},  // its hypotenuse misses (50,50)
      {"over a corner, reaching in", {{{40, 40}, {80, 40}, {40, 80}}}, 200},
      {"larger than the box", {{{-500, -500}, {800, -500}, {-500, 800}}}, 6000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPresenter presenter;
    view::Painter painter(presenter);
    painter.clip(kClip);
    painter.triangles(c.corners.data(), 3, {255, 255, 255, 255});
    painter.flush();
    float kept = 0;
    for (const auto& t : presenter.drawn) {
      kept += area(t);
      for (const auto& v : t.corners)
        EXPECT_TRUE(inside_clip(v.position)) << v.position.x << ", " << v.position.y;
    }
    EXPECT_NEAR(kept, c.kept, 0.5f);
  }
}

TEST(PainterClip, ACutPictureKeepsItsScaleAndATextureIsCutToo) {
  RecordingPresenter presenter;
  view::Painter painter(presenter);
  std::vector<std::uint32_t> pixels(20 * 20, 0xFFFFFFFFu);
  view::AtlasCell cell = painter.store(20, 20, pixels.data(), 20);
  ASSERT_TRUE(cell);
  painter.clip(kClip);
  // 80 pixels wide, its left half beyond the box: the texels kept are the right half's.
  painter.image(cell, {10, 60, 80, 20}, {255, 255, 255, 255});
  painter.flush();
  ASSERT_FALSE(presenter.drawn.empty());
  const float tw = static_cast<float>(cell.texture_w);
  const float u0 = cell.rect.x / tw, u1 = (cell.rect.x + cell.rect.w) / tw;
  float min_x = 1e9f, min_u = 1e9f, max_u = -1e9f;
  for (const auto& t : presenter.drawn)
    for (const auto& v : t.corners) {
      EXPECT_TRUE(inside_clip(v.position));
      min_x = std::min(min_x, v.position.x);
      min_u = std::min(min_u, v.uv.x);
      max_u = std::max(max_u, v.uv.x);
    }
  EXPECT_FLOAT_EQ(min_x, 50);
  EXPECT_NEAR(min_u, u0 + (u1 - u0) * 0.5f, 1e-6f);
  EXPECT_NEAR(max_u, u1, 1e-6f);

  // A texture of its own (a layer, a backdrop) straddling the box: cut, not copied whole.
  presenter.drawn.clear();
  painter.texture(99, {0, 0, 200, 200}, {255, 255, 255, 255}, view::Blend::None);
  EXPECT_EQ(presenter.copies, 0);
  float kept = 0;
  for (const auto& t : presenter.drawn) {
    EXPECT_EQ(t.texture, 99u);
    kept += area(t);
    for (const auto& v : t.corners) EXPECT_TRUE(inside_clip(v.position));
  }
  EXPECT_NEAR(kept, kClip.w * kClip.h, 0.5f);

  // Unclipped again, it is copied whole.
  painter.unclip();
  painter.texture(99, {0, 0, 200, 200}, {255, 255, 255, 255}, view::Blend::None);
  EXPECT_EQ(presenter.copies, 1);
}

// A layer's part copied pixel for pixel (a list scrolled by a whole number of pixels): the rows
// the window cuts off the picture are cut off the source as well, and what is tracked as drawn
// is only what the window lets through.
TEST(PainterClip, ALayersPartIsCutPixelForPixel) {
  RecordingPresenter presenter;
  view::Painter painter(presenter);
  painter.clip(kClip);
  painter.track();
  // 100 x 100 from (0, 20) of the layer, over (50, 30): its first 20 rows are above the window,
  // its last 20 below it.
  painter.texture_part(7, 200, 200, {0, 20, 100, 100}, {50, 30, 100, 100}, view::Blend::None);
  const PixelRect bounds = painter.tracked();
  ASSERT_EQ(presenter.parts.size(), 1u);
  const auto& p = presenter.parts[0];
  EXPECT_EQ(p.from.x, 0);
  EXPECT_EQ(p.from.y, 40);
  EXPECT_EQ(p.from.w, 100);
  EXPECT_EQ(p.from.h, 60);
  EXPECT_FLOAT_EQ(p.dst.y, 50);
  EXPECT_FLOAT_EQ(p.dst.h, 60);
  EXPECT_FLOAT_EQ(bounds.y, 50);
  EXPECT_FLOAT_EQ(bounds.h, 60);

  // Wholly beyond the window: nothing is copied.
  painter.texture_part(7, 200, 200, {0, 0, 40, 40}, {0, 0, 40, 40}, view::Blend::None);
  EXPECT_EQ(presenter.parts.size(), 1u);
}

}  // namespace
