#pragma once
// One frame of the game as every front end runs it: the game is stepped by the time that passed
// (a normal step after input that woke a still screen, never a jump), the screen is read, and
// the picture is drawn only when it would differ from the last one. Between frames the front end
// reads input into the screen, shows a drawn picture, and sleeps while the picture stands still.
#include "engine/engine.h"

namespace view {

class Screen;
class AdsScreen;

class FrameLoop {
 public:
  // `ads` may be null. `now` is the front end's clock in seconds (any origin, never going back).
  FrameLoop(engine::Engine& engine, Screen& screen, const AdsScreen* ads, double now);

  // One frame at `now`; `input` says that input reached the screen since the last frame. True
  // when it drew a picture (the front end shows it).
  bool frame(double now, bool input);

  // False while the picture stands still: the front end may then sleep until input, or for
  // idle_wait() seconds at most. True: the next frame comes at the display's next refresh.
  bool busy() const { return busy_; }
  // How long a still screen may sleep: until the game's next timed step, news from the ads
  // network, or a short poll for work handed over from other threads.
  double idle_wait() const;

  long long frames() const { return frames_; }
  long long drawn() const { return drawn_; }

 private:
  engine::Engine& engine_;
  Screen& screen_;
  const AdsScreen* ads_;
  long long frames_ = 0, drawn_ = 0;
  bool busy_ = true;
  double last_ = 0;
};

}  // namespace view
