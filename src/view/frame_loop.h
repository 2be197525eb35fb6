#pragma once
// One frame of the game as every front end runs it: the game is stepped by the time that passed
// (a normal step after input that woke a still screen, never a jump), the screen is read, and
// the picture is drawn only when it would differ from the last one. Between frames the front end
// reads input into the screen, shows a drawn picture, and sleeps while the picture stands still.
// Busy frames come at the display's refresh rate: a front end whose display paces it (a browser's
// animation frames, a renderer with vsync) just runs a frame per refresh; one that is not paced
// (SDL's software renderer) waits until next_frame_at().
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
  // How long a still screen may sleep: until the game's next timed step, the next change of a
  // countdown on screen, news from the ads network, or a short poll for work handed over from
  // other threads.
  double idle_wait() const;

  // The display's refresh rate in Hz; 60 when it is not known (0 or less).
  void set_refresh_rate(double hz);
  double refresh_rate() const { return 1 / period_; }
  // When the next busy frame is due, on the front end's clock: one display refresh after the
  // last, keeping the rhythm of the display; never more than one refresh after the last frame.
  double next_frame_at() const { return next_; }

  long long frames() const { return frames_; }
  long long drawn() const { return drawn_; }

 private:
  engine::Engine& engine_;
  Screen& screen_;
  const AdsScreen* ads_;
  long long frames_ = 0, drawn_ = 0;
  bool busy_ = true;
  double last_ = 0;
  double period_ = 1.0 / 60;
  double next_ = 0;
};

}  // namespace view
