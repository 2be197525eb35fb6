#pragma once
// The desktop front end's own command-line options (see desktop.h).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/renderer_choice.h"

namespace desktop {

struct PlayOptions {
  std::filesystem::path screenshot;  // empty: play in a window
  std::optional<long long> frames;
  std::filesystem::path script;
  int width = 0, height = 0;  // 0: from the settings
  RendererAsked renderer = RendererAsked::Auto;
};

// Reads what take_host_options left; throws app::UsageError on anything it does not know.
PlayOptions parse_play_options(const std::vector<std::string>& args);

}  // namespace desktop
