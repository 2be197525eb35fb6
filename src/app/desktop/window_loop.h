#pragma once
// The game in an SDL window: real time, input, sound, and a loop that sleeps while the picture
// stands still (until input, the next timed step of the game, or a short poll for work handed
// over from other threads).
#include <filesystem>
#include <optional>

#include "app/console/game_host.h"
#include "app/desktop/renderer_choice.h"
#include "view/settings.h"

namespace desktop {

struct WindowPlan {
  int width = 540, height = 960;
  std::optional<long long> frames;  // quit after this many frames
  std::filesystem::path font;
  bool started = false;  // the host has already been started (a --script ran first)
  RendererAsked renderer = RendererAsked::Auto;
  // The size is the settings' own, not asked for: on a smaller display the window opens smaller.
  bool fit_display = false;
};

// True when SDL can open windows on a real display; false (with the reason) otherwise. With
// `allow_virtual`, SDL's dummy and off-screen drivers count (for timing runs without a screen).
bool open_display(bool allow_virtual, std::string& why);

// Plays until the window is closed (or the frame count is reached); the progress is saved
// before it returns. Returns the exit code.
int play_in_window(app::GameHost& host, const view::Settings& settings, const WindowPlan& plan);

}  // namespace desktop
