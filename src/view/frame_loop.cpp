#include "view/frame_loop.h"

#include <algorithm>

#include "view/ads_screen.h"
#include "view/screen.h"

namespace view {

namespace {
constexpr double kIdlePollSeconds = 0.25;  // a still screen still looks for handed-over work
constexpr double kMaxBusyStep = 0.1;       // a slow frame never makes the game jump further
constexpr double kMaxIdleStep = 1.0;
constexpr double kDefaultRefreshHz = 60;
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, Screen& screen, const AdsScreen* ads, double now)
    : engine_(engine), screen_(screen), ads_(ads), last_(now) {}

double FrameLoop::idle_wait() const {
  double timer = engine_.time().scale > 0 ? engine_.next_timer() / engine_.time().scale : 1e9;
  if (double news = ads_ ? ads_->next_due() : -1; news >= 0) timer = std::min(timer, news);
  if (double change = screen_.next_change(); change >= 0) timer = std::min(timer, change);
  return std::clamp(std::min(timer, kIdlePollSeconds), 0.0, kIdlePollSeconds);
}

void FrameLoop::set_refresh_rate(double hz) {
  period_ = 1 / (hz > 0 ? hz : kDefaultRefreshHz);
}

bool FrameLoop::frame(double now, bool input) {
  double elapsed = now - last_;
  last_ = now;
  // In the display's rhythm while frames follow one another; a frame after a pause starts it
  // anew. Turns can come far faster than the display refreshes (a still screen woken by a
  // pointer passing over it, by events that are not input): the next frame is never put more
  // than one refresh ahead, or a burst of them would leave the first picture of what input
  // started standing on the window for seconds.
  next_ = std::min(next_, now) + period_;
  if (next_ < now) next_ = now + period_;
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
  // A screen under a countdown is not busy: it wakes for the countdown's next change.
  busy_ = changed || screen_.animating() || input;
  return draw;
}

}  // namespace view
