#pragma once
// What every drawing is made of: smooth filled shapes and text, in pixels. Two kinds of surface
// take them: the frame being drawn (`BatchedShapes`: everything queued onto the painter and drawn
// in a few calls) and a picture being composed in memory (`Raster`: a cap, a slot, a backdrop made
// once and then copied). Both give a shape the same pixels.
#include <string>

#include "engine/math.h"
#include "view/viewport.h"

namespace view {

class Shapes {
 public:
  virtual ~Shapes() = default;

  // A box with corners of `radius` pixels (clamped to half its shorter side); `soft` blurs its
  // edge outwards by that many pixels, for shadows and glows.
  virtual void rounded(PixelRect r, float radius, engine::Colour c, float soft = 0) = 0;
  void disc(float cx, float cy, float radius, engine::Colour c, float soft = 0) {
    rounded({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, c, soft);
  }
  virtual void fill(PixelRect r, engine::Colour c) = 0;
  virtual void vertical_gradient(PixelRect r, engine::Colour top, engine::Colour bottom) = 0;
  // A band of `thickness` pixels along a circle of `radius`, from angle a0 to a1 (radians, 0 at
  // the right, growing clockwise on screen): a padlock's shackle, a ring.
  void arc(float cx, float cy, float radius, float thickness, float a0, float a1, engine::Colour c);
  // A filled convex polygon (stars, diamonds, wedges), pixel coordinates.
  virtual void polygon(const Point* points, int count, engine::Colour c) = 0;
  // Text centred in `box`, shrunk to fit its width when it is wider; `size` in pixels.
  virtual void text(const std::string& s, PixelRect box, int size, engine::Colour c,
                    bool bold = false) = 0;
};

// Where the pixels of a rounded box lie: whole pixels throughout, so that the pieces of a box
// neither overlap (a seam of double alpha) nor leave gaps.
struct RoundedBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // the blurred edge included
  int radius = 0, soft = 0;
  int extent() const { return radius + soft; }  // size of a corner
};
// False when the box is empty or invisible.
bool rounded_box(PixelRect r, float radius, float soft, RoundedBox& out);
// Coverage (0..1) of a pixel `dx`, `dy` whole pixels past the corner's straight edges (0 inside
// the straight part of the box).
float corner_coverage(int dx, int dy, int radius, int soft);

engine::Colour shade(engine::Colour c, float factor);  // darker below 1, lighter above
engine::Colour with_alpha(engine::Colour c, float alpha_scale);
engine::Colour mix(engine::Colour a, engine::Colour b, float t);
engine::Colour multiply(engine::Colour a, engine::Colour b);  // channel by channel
float luminance(engine::Colour c);                            // 0..1

}  // namespace view
