#pragma once
// Finds the game's font through fontconfig, so that no installation path is written in code.
// fontconfig is loaded only when it must be asked: a start that finds its font remembered (the
// usual one) neither loads the library nor reads its configuration and caches.
#include <filesystem>
#include <string>

namespace desktop {

// The file fontconfig picks for `family`, or empty when it finds no scalable font file (or
// fontconfig cannot be loaded).
std::filesystem::path find_font(const std::string& family);

// The same, remembered in the file `memo` (made when missing; an empty path remembers nothing): a
// remembered font file that is still there, and still whole, is taken without asking fontconfig;
// one cut short is looked up again, as a missing one is. The memo is made 0600.
std::filesystem::path find_font(const std::string& family, const std::filesystem::path& memo);

// Why find_font() found nothing, in words for the player: fontconfig's library that cannot be
// loaded, or the family fontconfig has no font file for.
std::string no_font_reason(const std::string& family);

}  // namespace desktop
