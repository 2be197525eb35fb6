/*
 * Drives the engine by object name and simulated time. Taps and presses find their target through
 * object(), which throws instead of returning null, and both waits advance through frame(), where
 * a requested stop surfaces as DemoStopped. An action is tallied only once its frame has run.
 */
#include "app/demo/demo_player.h"

#include <cmath>

#include "engine/object.h"
#include "engine/widgets.h"

namespace app::demo {

DemoPlayer::DemoPlayer(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

engine::Object& DemoPlayer::object(const std::string& name) const {
  engine::Object* o = engine_.find(name);
  if (!o) throw DemoFailure("no object " + name + " on " + scene());
  return *o;
}

// A missing object and an inactive one both give false, so callers can ask about panels that may
// not exist.
bool DemoPlayer::shown(const std::string& name) const {
  engine::Object* o = engine_.find(name);
  return o && o->active();
}

void DemoPlayer::tap(const std::string& name) {
  engine_.tap(object(name));
  frame();
  ++tally_.taps;
}

void DemoPlayer::press(const std::string& name) {
  std::string refused = engine_.press(object(name));
  if (!refused.empty()) throw DemoFailure("the game refused a press of " + name + ": " + refused);
  frame();
  ++tally_.presses;
}

void DemoPlayer::wait_until(const std::function<bool()>& done, double limit,
                            const std::string& what) {
  const long long frames = std::llround(limit / engine::kFixedStep);
  for (long long f = 0; f < frames; ++f) {
    if (done()) return;
    frame();
  }
  // Looks once more, since the last frame may have met the condition.
  if (!done()) throw DemoFailure("waited " + std::to_string(std::lround(limit)) + " s for " + what);
}

void DemoPlayer::frame() {
  if (stop_ && stop_()) throw DemoStopped{};
  engine_.step();
}

void DemoPlayer::wait(double seconds) {
  // The tiny slack keeps rounding in the summed clock from costing an extra frame.
  const double end = engine_.time().unscaled_time + seconds - 1e-9;
  while (engine_.time().unscaled_time < end) frame();
}

std::string DemoPlayer::scene() const {
  const engine::Scene* s = engine_.scenes().active();
  return s ? s->name() : std::string("no scene");
}

}  // namespace app::demo
