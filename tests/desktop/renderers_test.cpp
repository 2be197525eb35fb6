// The picture is the same whichever of SDL's renderers draws it: the software one (off-screen,
// and the window's where the only GL is a software one) and the OpenGL one (the window's where a
// GPU driver is present), here through SDL's off-screen video driver, which needs no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/fonts.h"
#include "desktop/desktop_rig.h"

namespace {

// An OpenGL renderer on a window of SDL's off-screen video driver.
class GlCanvas {
 public:
  GlCanvas(int w, int h) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why_ = std::string("no video: ") + SDL_GetError();
      return;
    }
    video_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "offscreen") {
      why_ = "another video driver is up";
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("renderers", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!renderer_) why_ = std::string("no OpenGL renderer: ") + SDL_GetError();
  }
  ~GlCanvas() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  }
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  const std::string& why_not() const { return why_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::vector<std::uint32_t> pixels(int w, int h) const {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    return out;
  }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string why_;
};

TEST(DesktopRenderers, SoftwareAndOpenGlDrawTheSamePicture) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the GL driver is not built with the sanitizers";
#endif
  constexpr int kW = 540, kH = 960;
  const char* scenes[] = {"StartUp", "0_MainMenu", "3_CapsGamePlaySorting", "2_CapsGamePlayOpen"};
  for (const char* scene : scenes) {
    DesktopRig rig(scene, kW, kH);
    rig.render();
    GlCanvas gl(kW, kH);
    if (!gl.why_not().empty()) GTEST_SKIP() << gl.why_not();
    desktop::SdlScreen screen(rig.game.eng, rig.settings, &rig.colours, gl.renderer(),
                              desktop::find_font(rig.settings.font_family));
    screen.refresh();
    screen.draw();
    auto pixels = gl.pixels(kW, kH);

    // Edges land a pixel apart here and there (the two round positions differently); the
    // picture itself must not differ.
    long total = 0;
    int off = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        std::uint32_t p = pixels[static_cast<std::size_t>(y) * kW + x];
        engine::Colour g{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(p), 255};
        engine::Colour s = rig.at_pixel(x, y);
        int d = std::max({std::abs(g.r - s.r), std::abs(g.g - s.g), std::abs(g.b - s.b)});
        total += d;
        if (d > 24) ++off;
      }
    double share = static_cast<double>(off) / (kW * kH);
    double mean = static_cast<double>(total) / (kW * kH);
    EXPECT_LT(share, 0.02) << scene << ": " << share * 100 << " % of pixels differ";
    EXPECT_LT(mean, 3.0) << scene << ": mean difference " << mean;
  }
}

}  // namespace
