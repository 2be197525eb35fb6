#pragma once
// The shared screen drawn on an SDL renderer with the game's font file.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/desktop/sdl_presenter.h"
#include "app/desktop/sdl_text.h"
#include "view/screen.h"

namespace desktop {

// What the screen draws through, made before it.
struct SdlParts {
  SdlParts(SDL_Renderer* renderer, SDL_Surface* canvas, const std::filesystem::path& font_file)
      : sdl_presenter(renderer, canvas), sdl_text(font_file) {}
  SdlPresenter sdl_presenter;
  SdlText sdl_text;
};

class SdlScreen : private SdlParts, public view::Screen {
 public:
  // `colours` may be null; `canvas`: the surface of an off-screen renderer (see SdlPresenter).
  // Check ok() before use.
  SdlScreen(engine::Engine& engine, const view::Settings& settings,
            const board::ColourTable* colours, SDL_Renderer* renderer,
            const std::filesystem::path& font_file, SDL_Surface* canvas = nullptr)
      : SdlParts(renderer, canvas, font_file),
        view::Screen(engine, settings, colours, sdl_presenter, sdl_text) {}
  // False (with the reason) when the font cannot be opened.
  bool ok(std::string& error) const { return sdl_text.ok(error); }
  SdlPresenter& presenter() { return sdl_presenter; }
};

}  // namespace desktop
