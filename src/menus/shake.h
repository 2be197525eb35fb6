#pragma once
// A short side-to-side shake of its object: how a tile that cannot be opened answers a tap, right
// under the finger. The object comes back exactly where it stood, however often it is shaken.
#include "engine/component.h"
#include "engine/math.h"

namespace menus {

class Shake : public engine::Component {
 public:
  std::string_view type_name() const override { return "Shake"; }

  float seconds = 0.4f;  // the whole shake
  float amount = 0.14f;  // world units to each side at its start

  // Starts the shake anew (a shake under way keeps its resting place).
  void Start();
  bool shaking() const { return shaking_; }

  void update(float dt) override;
  void on_disable() override;

 private:
  void settle();
  engine::Vec3 rest_;
  float elapsed_ = 0;
  bool shaking_ = false;
};

}  // namespace menus
