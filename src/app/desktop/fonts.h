#pragma once
// Finds the game's font through fontconfig, so that no installation path is written in code.
#include <filesystem>
#include <string>

namespace desktop {

// The file fontconfig picks for `family`, or empty when it finds no scalable font file.
std::filesystem::path find_font(const std::string& family);

}  // namespace desktop
