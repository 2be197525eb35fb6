#pragma once
// Which of SDL's renderers draws the window. Where the only OpenGL is a software one (no GPU
// driver, or an X server without direct rendering, such as a virtual display), SDL's own software
// renderer draws the same picture for a fraction of the start-up time, memory and CPU, and the GL
// driver is never loaded. Where a GPU driver is present, SDL's accelerated renderer.
#include <SDL.h>

#include <string>

namespace desktop {

enum class RendererAsked { Auto, Software, Gl };

struct RendererChoice {
  bool software = false;
  std::string reason;  // for the log
};

// "auto", "software" or "gl"; false for anything else.
bool parse_renderer(const std::string& name, RendererAsked& out);

// Decides before the window opens (SDL's video must be up). Sets the hints the choice needs, so
// call it before SDL_CreateWindow.
RendererChoice choose_renderer(RendererAsked asked);

// The window's renderer as chosen; null (SDL's reason in SDL_GetError) when none can be made.
SDL_Renderer* create_renderer(SDL_Window* window, const RendererChoice& choice);

}  // namespace desktop
