#pragma once
// 2D contact between colliders (circles or boxes in the x/y plane) and a physics body whose
// kinematic flag says whether the game or the engine moves it.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Collider2D() { is_collider_ = true; }
  std::string_view type_name() const override { return "Collider2D"; }
  float radius = 0;             // > 0: a circle
  float width = 0, height = 0;  // otherwise a box
  bool enabled = true;
  bool overlaps(const Collider2D& other) const;
};

class Body : public Component {
 public:
  std::string_view type_name() const override { return "Body"; }
  bool kinematic = false;
  Vec3 velocity;
  float angular_velocity = 0;  // degrees per second about z
  void update(float dt) override;
};

}  // namespace engine
