/*
 * Vector distance and stepping.
 */
#include "engine/math.h"

#include <cmath>

namespace engine {

float distance(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
  float d = distance(from, to);
  // Also prevents division by zero. Otherwise, 10 units away with step 4, the factor is 0.4.
  if (d <= max_step || d == 0) return to;
  return from + (to - from) * (max_step / d);
}

}  // namespace engine
