#include "menus/wheel.h"

#include <cmath>

#include "core/counter.h"
#include "core/keys.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace menus {

namespace {
constexpr int kCoinsPerUnit = 100;
constexpr float kPi = 3.14159265358979f;

struct Multiplier {
  std::string_view tag;
  int number;
};
constexpr Multiplier kMultipliers[] = {{"2x", 2}, {"3x", 3}, {"5x", 5}};

float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  return r < 0 ? r + 360.0f : r;
}
}  // namespace

Wheel::Wheel() {
  expose("Reward", [this] { Reward(); });
  expose("Spin", [this] { Spin(); });
  expose("Take2x", [this] { Take2x(); });
}

void Wheel::on_contact_enter(engine::Object& other) {
  for (const auto& m : kMultipliers)
    if (other.tag == m.tag) {
      number = m.number;
      if (scoretext) scoretext->text = std::string(m.tag);
      return;
    }
}

void Wheel::place_segments() {
  if (!disc) return;
  const engine::Vec3 centre = disc->position();
  for (const auto& s : segments) {
    float a = (s.angle + disc->rotation.z) * kPi / 180.0f;
    s.object->set_position(
        {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), s.object->position().z});
    s.object->rotation = disc->rotation;
  }
}

// The disc's tween runs before this (the disc comes before the pointer), so the segments stand
// where the disc is when the frame's contacts are found.
void Wheel::update(float) {
  place_segments();
}

void Wheel::lock(bool on) {
  for (auto* b : lock_while_turning)
    if (b) b->interactable = !on;
}

void Wheel::Reward() {
  // While the wheel turns, the stop pays.
  if (turning_) return;
  engine().log(std::to_string(number));
  auto& store = engine().store();
  // `number` is one of the multipliers (at most 5), so the payout itself cannot overflow.
  core::ChangeCounter(store, core::keys::Coin, number * kCoinsPerUnit);
  core::ChangeCounter(store, core::keys::Diamond, number);
  if (auto* m = matching::Manager::ins) m->GetGiftReward();
}

void Wheel::Take2x() {
  if (turning_) return;
  number = 2;
  if (scoretext) scoretext->text = "2x";
  Reward();
}

void Wheel::Spin() {
  if (turning_ || !disc || segments.empty()) return;
  auto* tween = disc->get<engine::Tween>();
  if (!tween) tween = &disc->add<engine::Tween>();
  target_ = engine().random().range(0, static_cast<int>(segments.size()));
  const engine::Vec3 centre = disc->position(), here = object().position();
  const float pointer = std::atan2(here.y - centre.y, here.x - centre.x) * 180.0f / kPi;
  const float now = disc->rotation.z;
  const float delta = wrap360(pointer - segments[target_].angle - now);
  engine::Vec3 to = disc->rotation;
  to.z = now + 360.0f * static_cast<float>(turns) + delta;
  turning_ = true;
  lock(true);
  tween->rotate_to(to, turn_seconds, engine::Ease::OutCubic, [this, alive = life()] {
    if (!alive.expired()) start_sequence(PayAfterStop());
  });
}

// The last segment is touched in the frame the disc stops; the payout waits for that frame's
// contacts.
engine::Sequence Wheel::PayAfterStop() {
  co_await engine::next_frame();
  turning_ = false;
  lock(false);
  Reward();
}

}  // namespace menus
