#include "menus/shake.h"

#include <cmath>

#include "engine/object.h"

namespace menus {

namespace {
constexpr float kSwings = 3;  // full swings over the shake
}

void Shake::Start() {
  if (!shaking_) rest_ = object().local_position;
  shaking_ = true;
  elapsed_ = 0;
}

void Shake::update(float dt) {
  if (!shaking_) return;
  elapsed_ += dt;
  if (elapsed_ >= seconds) return settle();
  const float t = elapsed_ / seconds;
  const float swing = amount * (1 - t) * std::sin(2 * 3.14159265f * kSwings * t);
  object().local_position = rest_ + engine::Vec3{swing, 0, 0};
}

// Leaving the screen mid-shake leaves the tile in its place.
void Shake::on_disable() {
  if (shaking_) settle();
}

void Shake::settle() {
  object().local_position = rest_;
  shaking_ = false;
}

}  // namespace menus
