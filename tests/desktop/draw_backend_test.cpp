// How shapes become pixels: a picture composed in memory and copied looks like its layers drawn
// one by one, the atlas starting over never leaves a wrong picture on screen, and a full board is
// drawn in a handful of calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/fonts.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/sdl_presenter.h"
#include "app/desktop/sdl_text.h"
#include "desktop/desktop_rig.h"
#include "view/batched_shapes.h"
#include "view/painter.h"
#include "view/pictures.h"
#include "view/text_cache.h"

namespace {

using engine::Colour;
using view::PixelRect;

// One off-screen picture with a painter and text of its own, cleared to a backdrop.
struct Canvas {
  desktop::Offscreen out{220, 160};
  desktop::SdlPresenter presenter{out.renderer()};
  desktop::SdlText font{desktop::find_font("DejaVu Sans")};
  view::Painter painter{presenter};
  view::TextCache text{painter, font};
  Canvas() {
    std::string error;
    EXPECT_TRUE(font.ok(error)) << error;
    SDL_SetRenderDrawColor(out.renderer(), 40, 90, 120, 255);
    SDL_RenderClear(out.renderer());
  }
};

// Share of pixels whose channels differ by more than `tolerance`, and the largest difference.
struct Difference {
  double share = 0;
  int largest = 0;
};
Difference compare(const desktop::Offscreen& a, const desktop::Offscreen& b, int tolerance) {
  Difference d;
  int w = a.surface()->w, h = a.surface()->h, off = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Colour p = a.pixel(x, y), q = b.pixel(x, y);
      int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.largest = std::max(d.largest, m);
      if (m > tolerance) ++off;
    }
  d.share = static_cast<double>(off) / (w * h);
  return d;
}

TEST(DrawBackend, AComposedPictureLooksLikeItsLayersDrawnOneByOne) {
  using Draw = std::function<void(view::Shapes&, PixelRect)>;
  const struct {
    const char* what;
    Draw draw;
  } cases[] = {
      {"a soft shadow under an opaque box under a see-through one",
       [](view::Shapes& s, PixelRect r) {
         s.rounded({r.x + 4, r.y + 8, r.w, r.h}, 20, {10, 8, 30, 90}, 12);
         s.rounded(r, 20, {230, 180, 40, 255});
         s.rounded({r.x + 10, r.y + 10, r.w - 20, r.h / 2}, 14, {255, 255, 255, 70});
       }},
      {"a cap: discs over discs, a glow and a symbol",
       [](view::Shapes& s, PixelRect r) {
         float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
         s.disc(cx, cy + 5, 40, {10, 8, 30, 117}, 6);
         s.disc(cx, cy, 40, {140, 30, 40, 255});
         s.disc(cx, cy - 2, 35, {230, 57, 70, 255});
         s.disc(cx - 12, cy - 15, 9, {255, 255, 255, 80}, 5);
         s.text("▲", r, 34, {255, 255, 255, 235}, true);
       }},
      {"polygons, a ring and plain fills",
       [](view::Shapes& s, PixelRect r) {
         view::Point diamond[] = {{r.x + 10, r.y + r.h / 2},
                                  {r.x + r.w / 2, r.y + 6},
                                  {r.x + r.w - 10, r.y + r.h / 2},
                                  {r.x + r.w / 2, r.y + r.h - 6}};
         s.polygon(diamond, 4, {60, 170, 240, 255});
         s.arc(r.x + r.w / 2, r.y + r.h / 2, 30, 8, 0, 6.283f, {250, 200, 60, 200});
         s.fill({r.x + 20, r.y + 20, 30, 12}, {20, 200, 90, 255});
       }},
      {"a gradient with text over it",
       [](view::Shapes& s, PixelRect r) {
         s.vertical_gradient(r, {250, 120, 60, 255}, {120, 70, 200, 255});
         s.text("Level 12", r, 26, {255, 255, 255, 255}, true);
       }},
  };
  const PixelRect box{30, 20, 150, 110};
  for (const auto& c : cases) {
    Canvas layered, composed;
    view::BatchedShapes shapes(layered.painter, layered.text);
    c.draw(shapes, box);
    layered.painter.flush();
    view::Pictures pictures(composed.painter, composed.text);
    pictures.draw({1, 0, 0, 0, 0}, box, 20, 1, {255, 255, 255, 255}, c.draw);
    composed.painter.flush();
    ASSERT_EQ(pictures.made(), 1u);
    // Only the rounding of eight-bit blending differs, and an edge pixel of a polygon here and
    // there (the renderers' own rule for which pixels a triangle covers).
    Difference d = compare(layered.out, composed.out, 3);
    EXPECT_LT(d.share, 0.01) << c.what << ": " << d.share * 100 << " % of pixels differ";
  }
}

TEST(DrawBackend, APictureIsComposedOnceAndCopiedAfter) {
  Canvas canvas;
  view::Pictures pictures(canvas.painter, canvas.text);
  int composed = 0;
  auto draw = [&](view::Shapes& s, PixelRect r) {
    ++composed;
    s.rounded(r, 10, {200, 40, 40, 255});
  };
  for (float x : {10.0f, 60.0f, 110.4f})
    pictures.draw({2, 0, 0, 7, 0}, {x, 10, 40, 40}, 0, 1, {255, 255, 255, 255}, draw);
  pictures.draw({2, 0, 0, 8, 0}, {10, 80, 40, 40}, 0, 1, {255, 255, 255, 255},
                draw);  // another key
  pictures.draw({2, 0, 0, 7, 0}, {60, 80, 41, 40}, 0, 1, {255, 255, 255, 255},
                draw);  // another size
  canvas.painter.flush();
  EXPECT_EQ(composed, 3);
  EXPECT_EQ(canvas.out.pixel(130, 30), (Colour{200, 40, 40, 255}));
}

// The frame whose drawing fills the atlas starts it over; what it drew before from the old atlas
// may have been overwritten, so the screen draws once more, and that picture is the right one.
TEST(DrawBackend, AnAtlasStartedOverMidFrameIsDrawnAgainAndRight) {
  auto board = [](engine::Scene& s) {
    make_slot(s, "SlotA", {-1.5f, 0, 0}, {1, 1, 0, 0});
    make_slot(s, "SlotB", {1.5f, 0, 0}, {3, 4, 5, 2});
    auto& o = s.create("Title");
    o.set_position({0, 5, 0});
    o.visual.kind = engine::VisualKind::Label;
    auto& l = o.add<engine::Label>();
    l.text = "Choose a level";
    l.font_size = 48;
    l.colour = {255, 255, 255, 255};
  };
  DesktopRig fresh(board), filled(board);
  fresh.render();

  // Every page of the atlas full of something else.
  view::Painter& painter = filled.screen->painter();
  const std::vector<std::uint32_t> junk(500 * 500, 0xFF00FF00u);
  std::uint64_t before = painter.generation();
  for (int i = 0; i < view::Atlas::kMaxPages; ++i) painter.store(500, 500, junk.data(), 500);
  ASSERT_EQ(painter.generation(), before) << "the junk alone filled the atlas";

  ASSERT_TRUE(filled.screen->refresh());
  filled.screen->draw();
  EXPECT_NE(painter.generation(), before);
  EXPECT_TRUE(filled.screen->animating()) << "the loop must draw the frame again";
  filled.render();
  EXPECT_EQ(compare(fresh.canvas, filled.canvas, 0).share, 0);
}

// Composed once and copied, every kind of picture still lands in its own box and nowhere else:
// a part of it drawn straight into the frame with the picture's own coordinates would not.
TEST(DrawBackend, EveryPictureIsDrawnInsideItsBox) {
  const char* ids[] = {"coin",        "lock", "cap_lock", "cap_new",     "diamond",    "star",
                       "figure_bomb", "dino", "gift",     "emoji_happy", "wheel_base", "card"};
  const engine::Vec3 at{2, 3, 0};
  const float side = 1.6f;
  for (const char* id : ids) {
    auto scene = [&](bool with_picture) {
      return [=](engine::Scene& s) {
        make_panel(s, "Back", {0, 0, 0}, 9, 16, {30, 30, 60, 255}, 0);
        if (!with_picture) return;
        auto& o = s.create("Picture");
        o.set_position(at);
        o.visual.kind = engine::VisualKind::Picture;
        o.visual.width = o.visual.height = side;
        o.visual.colour = {255, 255, 255, 255};
        o.visual.layer = 1;
        o.add<engine::Image>().picture = id;
      };
    };
    DesktopRig without(scene(false)), with(scene(true));
    without.render();
    with.render();
    // Its box with room for a shadow around it.
    auto box = with.screen->viewport().box(at, side * 1.5f, side * 1.5f);
    int inside = 0, outside = 0;
    for (int y = 0; y < with.canvas.surface()->h; ++y)
      for (int x = 0; x < with.canvas.surface()->w; ++x) {
        if (with.at_pixel(x, y) == without.at_pixel(x, y)) continue;
        ++(box.contains(static_cast<float>(x), static_cast<float>(y)) ? inside : outside);
      }
    EXPECT_GT(inside, 0) << id << " draws nothing";
    EXPECT_EQ(outside, 0) << id << " draws outside its box";
  }
}

TEST(DrawBackend, ABoardOfCapsIsDrawnInAFewCalls) {
  DesktopRig rig([](engine::Scene& s) {
    for (int i = 0; i < 6; ++i)
      make_slot(s, "Slot" + std::to_string(i), {-3.5f + 1.4f * i, 0, 0},
                {i % 5, (i + 1) % 5, (i + 2) % 5, i % 3});
  });
  rig.render();  // the first picture composes the caps and slots
  std::uint64_t before = rig.screen->painter().draw_calls();
  rig.render();
  // The backdrop, the letterbox and one batch from the atlas: well under one call per cap.
  EXPECT_LE(rig.screen->painter().draw_calls() - before, 6u);
}

}  // namespace
