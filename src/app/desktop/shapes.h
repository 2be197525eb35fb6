#pragma once
// Smooth filled shapes for any SDL renderer, the software one included: rounded boxes, discs and
// soft shadows are nine-slice copies of small coverage textures made once per radius, tinted by
// colour modulation; gradients are copies of a one-pixel-wide strip.
#include <SDL.h>

#include <map>
#include <utility>

#include "app/desktop/viewport.h"
#include "engine/math.h"

namespace desktop {

class Shapes {
 public:
  explicit Shapes(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Shapes();
  Shapes(const Shapes&) = delete;
  Shapes& operator=(const Shapes&) = delete;

  // A box with corners of `radius` pixels (clamped to half its shorter side); `soft` blurs its
  // edge outwards by that many pixels, for shadows and glows.
  void rounded(PixelRect r, float radius, engine::Colour c, float soft = 0);
  void disc(float cx, float cy, float radius, engine::Colour c, float soft = 0) {
    rounded({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, c, soft);
  }
  void fill(PixelRect r, engine::Colour c);
  void vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom);
  // A band of `thickness` pixels along a circle of `radius`, from angle a0 to a1 (radians, 0 at
  // the right, growing clockwise on screen): a padlock's shackle, a ring.
  void arc(float cx, float cy, float radius, float thickness, float a0, float a1, engine::Colour c);
  // A filled convex polygon (stars, diamonds, wedges), pixel coordinates.
  void polygon(const SDL_FPoint* points, int count, engine::Colour c);

 private:
  SDL_Texture* slice(int radius, int soft);
  SDL_Renderer* renderer_;
  std::map<std::pair<int, int>, SDL_Texture*> slices_;
  SDL_Texture* gradient_ = nullptr;
  int gradient_height_ = 0;
  engine::Colour gradient_top_, gradient_bottom_;
};

engine::Colour shade(engine::Colour c, float factor);  // darker below 1, lighter above
engine::Colour with_alpha(engine::Colour c, float alpha_scale);
engine::Colour mix(engine::Colour a, engine::Colour b, float t);
float luminance(engine::Colour c);  // 0..1

}  // namespace desktop
