/*
 * Records which named animation an object plays, and moves or turns objects over time. A Tween
 * stores its start, target and length, and update then steps it until the end. Starting another
 * motion replaces the current one, whose callback is dropped uncalled.
 */
#include "engine/animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

void Animator::play(std::string name) {
  current_ = name;
  started_at_ = object().engine().time().time;
  history_.push(std::move(name));
}

void Animator::reused() {
  current_.clear();
  started_at_ = 0;
  history_.clear();
}

namespace {
float ease(Ease e, float t) {
  if (e == Ease::OutCubic) {
    float u = 1 - t;
    return 1 - u * u * u;
  }
  return t;
}
}  // namespace

void Tween::rotate_to(Vec3 rotation, float seconds, Ease e, std::function<void()> done) {
  running_ = true;
  rotating_ = true;
  from_ = object().rotation;
  to_ = rotation;
  length_ = std::max(seconds, 0.0f);
  elapsed_ = 0;
  ease_ = e;
  done_ = std::move(done);
}

void Tween::move_to(Vec3 world, float seconds, Ease e, std::function<void()> done) {
  running_ = true;
  rotating_ = false;
  from_ = object().position();
  to_ = world;
  length_ = std::max(seconds, 0.0f);
  elapsed_ = 0;
  ease_ = e;
  done_ = std::move(done);
}

void Tween::update(float dt) {
  if (!running_) return;
  elapsed_ += dt;
  // A zero length counts as finished at once, which also avoids dividing by zero.
  float t = length_ <= 0 ? 1 : std::min(1.0f, elapsed_ / length_);
  Vec3 v = from_ + (to_ - from_) * ease(ease_, t);
  if (rotating_)
    object().rotation = v;
  else
    object().set_position(v);
  if (t >= 1) {
    running_ = false;
    // The callback is moved out and running_ cleared first, so a callback that starts a new motion
    // on this tween does not have it overwritten.
    if (auto done = std::move(done_)) done();
  }
}

}  // namespace engine
