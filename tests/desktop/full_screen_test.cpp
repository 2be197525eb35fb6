// F11: the window covers its display and the picture fits into it; a second F11 puts the
// window back where it stood, at its size, also after it was moved between two full screens.
#include "app/desktop/full_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "view/viewport.h"

namespace {

using desktop::FullScreenToggle;
using desktop::WindowRect;

TEST(FullScreenToggle, EachPressGoesFullOrBackToWhereTheWindowStood) {
  const WindowRect display{0, 0, 1280, 800};
  const WindowRect second{1280, 0, 1920, 1080};  // a display to the right of the first
  const WindowRect none{};                       // bounds that could not be read
  const struct Press {
    WindowRect now, display;
    WindowRect to;
    bool full;
  } presses[] = {
      {{370, -80, 540, 960}, display, display, true},
      {display, display, {370, -80, 540, 960}, false},  // SDL alone kept 1280x800 here
      {{10, 20, 360, 640}, display, display, true},     // moved and resized meanwhile
      {display, display, {10, 20, 360, 640}, false},
      {{1500, 40, 540, 960}, second, second, true},
      {second, second, {1500, 40, 540, 960}, false},
      {{5, 5, 540, 960}, none, {5, 5, 540, 960}, false},  // nothing to cover: stays a window
      {{5, 5, 540, 960}, display, display, true},
  };
  FullScreenToggle toggle;
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE(i);
    const Press& p = presses[i];
    EXPECT_EQ(toggle.toggle(p.now, p.display), p.to);
    EXPECT_EQ(toggle.full(), p.full);
  }
}

// The window the settings ask for opens whole on a small display, in the game's shape.
TEST(WindowOpeningSize, ScalesDownToTheUsableAreaOnlyWhenItDoesNotFit) {
  const struct {
    WindowRect usable;
    int w, h;
  } cases[] = {
      {{0, 0, 1920, 1050}, 540, 960},  // fits: as asked
      {{0, 0, 1280, 800}, 450, 800},   // 960 rows did not fit: the top 80 were off the screen
      {{0, 27, 1366, 741}, 416, 741},  // a laptop with a panel at the top
      {{0, 0, 500, 2000}, 500, 888},   // too narrow
      {{0, 0, 540, 960}, 540, 960},    // exactly
      {{}, 540, 960},                  // the usable area could not be read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
    const WindowRect r = desktop::opening_size(540, 960, c.usable);
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
  }
}

// The picture in a full screen of any shape: the whole 9 x 16 field, as large as fits, centred,
// the rest letterbox; and the window's own size again once it is back.
TEST(FullScreenPicture, TheFieldFitsCentredInEveryScreenShape) {
  const struct {
    int w, h;
    float field_w, field_h;
  } screens[] = {
      {1280, 800, 450, 800},      {1920, 1080, 607.5f, 1080}, {1024, 768, 432, 768},
      {800, 1280, 720, 1280},     {540, 960, 540, 960},       {360, 640, 360, 640},
      {2560, 1080, 607.5f, 1080}, {600, 1000, 562.5f, 1000},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    view::Viewport v;
    v.fit(s.w, s.h);
    const view::PixelRect f = v.field();
    EXPECT_FLOAT_EQ(f.w, s.field_w);
    EXPECT_FLOAT_EQ(f.h, s.field_h);
    EXPECT_FLOAT_EQ(f.x, (s.w - f.w) / 2);
    EXPECT_FLOAT_EQ(f.y, (s.h - f.h) / 2);
    // The field's corners land on the screen's pixels, and a click there maps back.
    EXPECT_NEAR(v.to_px_x(-4.5f), f.x, 1e-3);
    EXPECT_NEAR(v.to_px_x(4.5f), f.x + f.w, 1e-3);
    EXPECT_NEAR(v.to_px_y(8), f.y, 1e-3);
    EXPECT_NEAR(v.to_px_y(-8), f.y + f.h, 1e-3);
    EXPECT_NEAR(v.to_world(f.x + f.w / 2, f.y + f.h / 2).x, 0, 1e-4);
    EXPECT_NEAR(v.to_world(f.x + f.w / 2, f.y + f.h / 2).y, 0, 1e-4);
  }
  view::Viewport v;
  v.fit(1280, 800);
  v.fit(540, 960);
  EXPECT_FLOAT_EQ(v.field().w, 540);
  EXPECT_FLOAT_EQ(v.field().x, 0);
}

}  // namespace
