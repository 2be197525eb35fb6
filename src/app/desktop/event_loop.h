#pragma once
// The window's frame loop without the window: sleeps while the picture stands still, hands the
// queued input to the screen in the order it came, steps the game and draws when something
// changed. The clock and the sleeping are handed in, so that a test can run the loop turn by turn.
#include <SDL.h>

#include <functional>

#include "engine/engine.h"

namespace desktop {

class Screen;
class AdsScreen;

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
  EventLoop(engine::Engine& engine, Screen& screen, LoopClock& clock, const AdsScreen* ads);

  // One turn: sleep while still, handle every queued event, step, draw when needed. False once
  // the player (or the game) has asked to quit.
  bool turn();

  // Pointer positions come in window points; the picture is in drawable pixels.
  std::function<void(float& x, float& y)> to_pixels = [](float&, float&) {};
  std::function<void()> present = [] {};  // after each drawn picture
  std::function<void()> toggle_fullscreen = [] {};
  std::function<void(const SDL_Event&)> handled;  // every event the loop took, in order

  long long frames() const { return frames_; }
  long long drawn() const { return drawn_; }
  bool busy() const { return busy_; }  // the next turn does not sleep

 private:
  bool handle(const SDL_Event& e);  // true when the event was input the game saw
  int idle_wait_ms() const;

  engine::Engine& engine_;
  Screen& screen_;
  LoopClock& clock_;
  const AdsScreen* ads_;
  long long frames_ = 0, drawn_ = 0;
  bool busy_ = true, quit_ = false;
  double last_ = 0;
};

}  // namespace desktop
