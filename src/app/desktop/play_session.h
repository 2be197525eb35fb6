#pragma once
// What both ways of playing share once the host is up: the desktop settings, the font, and the
// console commands of --script.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/console/game_host.h"
#include "view/settings.h"

namespace desktop {

// The font file: the one data/desktop.json names (relative to the data folder), else the one
// fontconfig finds for its family, remembered in `memo` when one is given (see find_font).
// Throws engine::DataError when there is none.
std::filesystem::path resolve_font(const view::Settings& settings,
                                   const std::filesystem::path& data_dir,
                                   const std::filesystem::path& memo = {});

// Runs the console commands of `script` on the host. Failed commands are reported on `errors`,
// one line each; the result is how many failed. Throws app::UsageError if the file cannot be read.
int run_script(app::GameHost& host, const std::filesystem::path& script, std::ostream& errors);

// Throws app::UsageError when `script` is a folder or cannot be read: checked before the game
// starts, so that the one line saying so is all the run prints.
void check_script(const std::filesystem::path& script);

}  // namespace desktop
