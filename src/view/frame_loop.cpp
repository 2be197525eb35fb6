#include "view/frame_loop.h"

#include <algorithm>

#include "view/ads_screen.h"
#include "view/screen.h"

namespace view {

namespace {
constexpr double kIdlePollSeconds = 0.25;  // a still screen still looks for handed-over work
constexpr double kMaxBusyStep = 0.1;       // a slow frame never makes the game jump further
constexpr double kMaxIdleStep = 1.0;
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, Screen& screen, const AdsScreen* ads, double now)
    : engine_(engine), screen_(screen), ads_(ads), last_(now) {}

double FrameLoop::idle_wait() const {
  double timer = engine_.time().scale > 0 ? engine_.next_timer() / engine_.time().scale : 1e9;
  if (double news = ads_ ? ads_->next_due() : -1; news >= 0) timer = std::min(timer, news);
  return std::clamp(std::min(timer, kIdlePollSeconds), 0.0, kIdlePollSeconds);
}

bool FrameLoop::frame(double now, bool input) {
  double elapsed = now - last_;
  last_ = now;
  // The first frame after a sleep that input ended is a normal frame, not a jump.
  float dt =
      static_cast<float>(busy_ ? std::min(elapsed, kMaxBusyStep)
                               : (input ? engine::kFixedStep : std::min(elapsed, kMaxIdleStep)));
  engine_.step(dt);
  ++frames_;
  bool changed = screen_.refresh();
  bool draw = changed || input;
  if (draw) {
    screen_.draw();
    ++drawn_;
  }
  busy_ = changed || screen_.animating() || screen_.covered() || input;
  return draw;
}

}  // namespace view
