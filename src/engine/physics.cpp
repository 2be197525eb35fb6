/*
 * Tests collider overlap in the x/y plane, ignoring z, and moves non-kinematic bodies.
 */
#include "engine/physics.h"

#include <cmath>

#include "engine/object.h"

namespace engine {

namespace {
struct Box {
  float x0, y0, x1, y1;
};
Box box_of(const Collider2D& c) {
  Vec3 p = c.object().position();
  // A positive radius takes precedence over width and height. Against a box, a circle counts as
  // its bounding square.
  float hw = c.radius > 0 ? c.radius : c.width / 2, hh = c.radius > 0 ? c.radius : c.height / 2;
  return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}
}  // namespace

bool Collider2D::overlaps(const Collider2D& other) const {
  Vec3 a = object().position(), b = other.object().position();
  if (radius > 0 && other.radius > 0) {
    float dx = a.x - b.x, dy = a.y - b.y, r = radius + other.radius;
    // Squared distances avoid a root. Touching is not overlap: radii 1 and 2 at distance 3 compare
    // 9 < 9.
    return dx * dx + dy * dy < r * r;
  }
  Box p = box_of(*this), q = box_of(other);
  return p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
}

void Body::update(float dt) {
  if (kinematic) return;
  object().set_position(object().position() + velocity * dt);
  object().rotation.z += angular_velocity * dt;
}

}  // namespace engine
