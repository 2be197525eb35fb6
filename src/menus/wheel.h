#pragma once
// `Wheel`: the reward wheel of the matching mode's gift panel. It sits on the pointer, whose
// collider touches the wheel's segments (tagged "2x", "3x", "5x") as the wheel turns; the segment
// touched last sets the multiplier. `Reward` pays 100 coins and 1 diamond per multiplier unit and
// then opens the gift.
//
// `Spin` turns the wheel (an engine tween on the disc) so that it stops on a segment drawn from
// the engine's seeded random source, then pays. The segments are the disc's children; the wheel
// keeps them on their circle as the disc turns.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/widgets.h"

namespace menus {

class Wheel : public engine::Component {
 public:
  Wheel();
  std::string_view type_name() const override { return "Wheel"; }

  engine::Label* scoretext = nullptr;
  int number = 0;  // 0 until the pointer has touched a segment

  // The turning disc and its segments, each at an angle (degrees, counter-clockwise from +x)
  // on a circle of `radius` around the disc.
  engine::Object* disc = nullptr;
  struct Segment {
    engine::Object* object;
    float angle;
  };
  std::vector<Segment> segments;
  float radius = 1.5f;
  float turn_seconds = 3.5f;
  int turns = 3;                                    // full turns before the stop
  std::vector<engine::Button*> lock_while_turning;  // the panel's controls

  void on_contact_enter(engine::Object& other) override;
  void on_enable() override { place_segments(); }
  void update(float dt) override;

  void Reward();
  // Turns the wheel to a random segment and pays there.
  void Spin();
  // Pays a sure 2x without turning (the gift panel's 2x button).
  void Take2x();
  bool turning() const { return turning_; }
  // The segment index the last Spin stops on; -1 before any spin.
  int target() const { return target_; }

 private:
  void place_segments();
  void lock(bool on);
  engine::Sequence PayAfterStop();
  bool turning_ = false;
  int target_ = -1;
};

}  // namespace menus
