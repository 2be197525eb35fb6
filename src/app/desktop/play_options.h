#pragma once
// The desktop front end's own command-line options (see desktop.h).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/console/command_line.h"
#include "app/desktop/renderer_choice.h"

namespace desktop {

struct PlayOptions {
  std::filesystem::path screenshot;  // empty: play in a window
  std::optional<long long> frames;
  std::filesystem::path script;
  int width = 0, height = 0;  // 0: from the settings
  RendererAsked renderer = RendererAsked::Auto;
};

// play's own options as a command-line table that fills `out`; each throws app::UsageError on
// a bad value.
std::vector<app::Option> play_option_table(PlayOptions& out);

// play's own options alone read from `args` (what a test of them needs).
PlayOptions parse_play_options(const std::vector<std::string>& args);

}  // namespace desktop
