#pragma once
// A renderer that draws into memory instead of a window: SDL's software renderer on a surface.
// It needs no display, which is how --screenshot and the tests see the game.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/math.h"

namespace desktop {

class Offscreen {
 public:
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  engine::Colour pixel(int x, int y) const;  // black outside the picture

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace desktop
