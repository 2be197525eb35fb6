#pragma once
// Named animations. Playing one is recorded so the front end can show it and tests can see it;
// a motion, when given, moves or turns the object over the clip's length in scaled time.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ring_buffer.h"

namespace engine {

class Animator : public Component {
 public:
  std::string_view type_name() const override { return "Animator"; }

  void play(std::string name);
  const std::string& current() const { return current_; }
  double started_at() const { return started_at_; }
  // The last animations played, oldest first. Bounded: an object that lives for the whole of an
  // endless game plays one per match.
  static constexpr std::size_t kKeptHistory = 16;
  std::vector<std::string> history() const { return history_.items(); }
  // An animator holds nothing others point at: its object may be reused, playing nothing.
  bool reusable() const override { return true; }
  void reused() override;

 private:
  std::string current_;
  double started_at_ = 0;
  RingBuffer<std::string> history_{kKeptHistory};
};

enum class Ease { Linear, OutCubic };

// Moves the object's position and/or rotation to a target over `seconds`.
class Tween : public Component {
 public:
  std::string_view type_name() const override { return "Tween"; }
  void rotate_to(Vec3 rotation, float seconds, Ease ease = Ease::OutCubic,
                 std::function<void()> done = {});
  void move_to(Vec3 world, float seconds, Ease ease = Ease::Linear,
               std::function<void()> done = {});
  bool running() const { return running_; }
  void update(float dt) override;

 private:
  bool running_ = false, rotating_ = false;
  Vec3 from_, to_;
  float length_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::Linear;
  std::function<void()> done_;
};

}  // namespace engine
