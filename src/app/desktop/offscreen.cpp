/*
 * Pairs a memory surface with a software renderer drawing into it, so pixels can be read straight
 * back. A failed construction does not throw: it leaves the renderer null and SDL's message in
 * error_.
 */
#include "app/desktop/offscreen.h"

namespace desktop {

Offscreen::Offscreen(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("off-screen picture: ") + SDL_GetError();
}

Offscreen::~Offscreen() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

engine::Colour Offscreen::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 255};
  // The pitch counts bytes, so the row is found before the cast to 32-bit pixels.
  auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

}  // namespace desktop
