// What draws the window: the --renderer option, and the SDL hints a software choice needs so
// that no GL driver is loaded at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/console/host_options.h"
#include "app/desktop/play_options.h"
#include "app/desktop/renderer_choice.h"

namespace {

using desktop::RendererAsked;

// Names are matched by exact case: "gl" is taken, "GL" refused. An empty value gets a message of
// its own, apart from the one for an unknown name.
TEST(DesktopRendererChoice, TheOptionNamesARendererOrIsRefused) {
  const char* const kRefused = "--renderer needs auto, software or gl";
  const struct {
    const char* value;
    bool ok;
    RendererAsked asked;
    // Stays null in the accepted rows; it is read only where `ok` is false.
    const char* refusal = nullptr;
  } cases[] = {{"auto", true, RendererAsked::Auto},
               {"software", true, RendererAsked::Software},
               {"gl", true, RendererAsked::Gl},
               {"GL", false, RendererAsked::Auto, kRefused},
               {"", false, RendererAsked::Auto, "--renderer needs a value"},
               {"vulkan", false, RendererAsked::Auto, kRefused}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"--renderer", c.value};
    if (c.ok) {
      EXPECT_EQ(desktop::parse_play_options(args).renderer, c.asked) << c.value;
    } else {
      try {
        desktop::parse_play_options(args);
        // Reached only when parsing returned without throwing. It records the failure and lets the
        // remaining rows run.
        ADD_FAILURE() << c.value << " was taken";
      } catch (const app::UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_EQ(desktop::parse_play_options({}).renderer, RendererAsked::Auto);
}

TEST(DesktopRendererChoice, SoftwareSetsBothHintsThatKeepGlUnloaded) {
  // SDL hints belong to the whole process, so values left by an earlier test would otherwise show
  // up in the checks below.
  SDL_ResetHints();
  // Gl has to be tried before Software: the hints set by the software choice stay set, and the
  // null check would then fail.
  auto gl = desktop::choose_renderer(RendererAsked::Gl);
  EXPECT_FALSE(gl.software);
  EXPECT_EQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);

  auto software = desktop::choose_renderer(RendererAsked::Software);
  EXPECT_TRUE(software.software);
  EXPECT_FALSE(software.reason.empty());
  ASSERT_NE(SDL_GetHint(SDL_HINT_RENDER_DRIVER), nullptr);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "software");
  // The render driver hint governs renderers SDL creates; this one governs the window's own
  // surface, which SDL may otherwise draw through an accelerated renderer.
  ASSERT_NE(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
  SDL_ResetHints();
}

}  // namespace
