#pragma once
// The window's frame loop: sleeps while the picture stands still, hands the queued input to the
// screen in the order it came, and runs the shared frame (step, draw when something changed).
// The clock and the sleeping are handed in, so that a test can run the loop turn by turn.
#include <SDL.h>

#include <functional>

#include "engine/engine.h"
#include "view/frame_loop.h"

namespace view {
class Screen;
class AdsScreen;
}  // namespace view

namespace desktop {

// Time and sleep, from SDL in the window; a test's own in tests.
struct LoopClock {
  virtual ~LoopClock() = default;
  virtual double now() = 0;
  // Sleeps until an event is queued or `ms` have passed, leaving the event in the queue.
  virtual void wait_for_event(int ms) = 0;
  virtual void pause(int ms) = 0;  // sleeps, whatever comes
};

struct SdlClock : LoopClock {
  double now() override;
  void wait_for_event(int ms) override;
  void pause(int ms) override;
};

class EventLoop {
 public:
  EventLoop(engine::Engine& engine, view::Screen& screen, LoopClock& clock,
            const view::AdsScreen* ads);

  // One turn: sleep while still, handle every queued event, step, draw when needed. False once
  // the player (or the game) has asked to quit.
  bool turn();

  // Pointer positions come in window points; the picture is in drawable pixels.
  std::function<void(float& x, float& y)> to_pixels = [](float&, float&) {};
  std::function<void()> present = [] {};  // after each drawn picture
  std::function<void()> toggle_fullscreen = [] {};
  std::function<void(const SDL_Event&)> handled;  // every event the loop took, in order
  // A run of a set number of frames: every turn is a frame at the busy pace, so the run ends
  // while the screen stands still too (asleep, a still screen's turn takes a quarter second).
  // Nothing more is drawn for it.
  bool keep_stepping = false;

  // The display's refresh rate (0: not known, 60 Hz then).
  void set_refresh_rate(double hz) { frame_.set_refresh_rate(hz); }

  long long frames() const { return frame_.frames(); }
  long long drawn() const { return frame_.drawn(); }
  bool busy() const { return frame_.busy(); }  // the next turn does not sleep

 private:
  bool handle(const SDL_Event& e);  // true when the event was input the game saw

  engine::Engine& engine_;
  view::Screen& screen_;
  LoopClock& clock_;
  view::FrameLoop frame_;
  bool quit_ = false;
  double idle_due_ = 0;  // when a still screen's next frame is due without input
};

}  // namespace desktop
