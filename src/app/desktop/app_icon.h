#pragma once
// The game's icon for desktop menus: two tubes of caps as the board draws them, on a clear
// background. Drawn off-screen by the game's own view, so it always looks like the game.
#include <filesystem>
#include <string>

#include "play/colour_table.h"
#include "view/settings.h"

namespace desktop {

// Writes a `size` x `size` PNG to `file`; false with the reason in `error`. Caps large enough
// to read carry their colour's symbol, as on the board.
bool write_app_icon(int size, const view::Settings& settings, const board::ColourTable& colours,
                    const std::filesystem::path& font, const std::filesystem::path& file,
                    std::string& error);

}  // namespace desktop
