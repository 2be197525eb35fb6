// On SDL's software renderer the presenter blends the pictures it copies pixel for pixel straight
// into the picture, with SDL's own arithmetic: every screen, its first picture and the pictures
// while caps fly, must come out exactly as when SDL draws everything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"

namespace {

// What happens before each picture after the first: on a board, a run lifted and flown.
std::vector<std::function<void(TestGame&)>> moves(TestGame& g) {
  auto run = [](double s) { return [s](TestGame& t) { t.eng.run_for(s); }; };
  if (!g.eng.find("Slot[0]") || !g.eng.find("Slot[1]")) return {run(0.05), run(0.3)};
  return {[](TestGame& t) { t.tap("Slot[0]"); },
          run(0.05),
          [](TestGame& t) { t.tap("Slot[1]"); },
          run(0.05),
          run(0.1),
          run(1.0)};
}

int differing_pixels(const DesktopRig& a, const DesktopRig& b, int& first_x, int& first_y) {
  int differ = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x)
      if (!(a.at_pixel(x, y) == b.at_pixel(x, y)) && differ++ == 0) {
        first_x = x;
        first_y = y;
      }
  return differ;
}

TEST(DesktopDirectCopy, EveryScreenIsThePictureSdlDraws) {
  for (const auto& start : tour_starts()) {
    SCOPED_TRACE(start.name);
    auto direct = open_start(start);
    auto through_sdl = open_start(start);
    through_sdl->screen->presenter().copy_directly(false);
    const auto steps = moves(direct->game);
    for (std::size_t i = 0; i <= steps.size(); ++i) {
      SCOPED_TRACE("picture " + std::to_string(i));
      if (i > 0) {
        steps[i - 1](direct->game);
        steps[i - 1](through_sdl->game);
      }
      direct->render();
      through_sdl->render();
      int x = -1, y = -1;
      EXPECT_EQ(differing_pixels(*direct, *through_sdl, x, y), 0) << "first at " << x << "," << y;
    }
  }
}

}  // namespace
