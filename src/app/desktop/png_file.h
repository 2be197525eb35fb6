#pragma once
// Writes what was rendered to a PNG file (through libpng).
#include <SDL.h>

#include <filesystem>
#include <string>

namespace desktop {

// Any surface format; false with the reason in `error`. The file is written beside its final
// name and renamed into place, so a failed write never leaves half an image.
bool write_png(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

// Reads the renderer's current picture into a new RGBA surface (free it), or null.
SDL_Surface* read_pixels(SDL_Renderer* renderer);

}  // namespace desktop
