#include "app/desktop/event_loop.h"

#include <algorithm>
#include <cmath>

#include "view/screen.h"

namespace desktop {

namespace {

using view::Key;

struct KeyRow {
  SDL_Keycode sym;
  Key key;
};
constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, Key::Back},     {SDLK_AC_BACK, Key::Back},
    {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},
    {SDLK_RETURN, Key::Activate}, {SDLK_KP_ENTER, Key::Activate},
    {SDLK_SPACE, Key::Activate},  {SDLK_TAB, Key::Next},
};

}  // namespace

double SdlClock::now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Waiting with no event to fill leaves the event where it is, in its place in the queue: taking
// it out and pushing it back would put it behind later input (or, on some SDL versions, lose it).
void SdlClock::wait_for_event(int ms) {
  SDL_WaitEventTimeout(nullptr, ms);
}

void SdlClock::pause(int ms) {
  SDL_Delay(static_cast<Uint32>(ms));
}

EventLoop::EventLoop(engine::Engine& engine, view::Screen& screen, LoopClock& clock,
                     const view::AdsScreen* ads)
    : engine_(engine), screen_(screen), clock_(clock), frame_(engine, screen, ads, clock.now()) {}

bool EventLoop::handle(const SDL_Event& e) {
  float px, py;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      px = static_cast<float>(e.button.x), py = static_cast<float>(e.button.y);
      to_pixels(px, py);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        screen_.pointer_down(px, py);
      else
        screen_.pointer_up(px, py);
      return true;
    case SDL_MOUSEMOTION:
      // A pointer passing over a still screen changes nothing; only a drag scrolls.
      if (!(e.motion.state & SDL_BUTTON_LMASK)) return false;
      px = static_cast<float>(e.motion.x), py = static_cast<float>(e.motion.y);
      to_pixels(px, py);
      screen_.pointer_move(px, py);
      return true;
    case SDL_MOUSEWHEEL: {
      int mx, my;
      SDL_GetMouseState(&mx, &my);
      px = static_cast<float>(mx), py = static_cast<float>(my);
      to_pixels(px, py);
      return screen_.wheel(px, py, e.wheel.preciseY);
    }
    case SDL_KEYDOWN: {
      SDL_Keycode sym = e.key.keysym.sym;
      if (sym == SDLK_F11) {
        // Held down, the key repeats: full screen would flicker on and off.
        if (e.key.repeat) return false;
        toggle_fullscreen();
        return true;
      }
      if (sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
        quit_ = true;
        return false;
      }
      for (const auto& row : kKeys)
        if (row.sym == sym) {
          Key key = row.key;
          if (key == Key::Next && (e.key.keysym.mod & KMOD_SHIFT)) key = Key::Previous;
          // A held arrow walks on; a held Enter or Esc clicks once.
          if (e.key.repeat && (key == Key::Activate || key == Key::Back)) return false;
          screen_.key(key);
          return true;
        }
      return false;
    }
    case SDL_WINDOWEVENT:
      return true;  // resized, exposed: draw again
    default:
      return false;
  }
}

bool EventLoop::turn() {
  if (quit_) return false;
  // Without vsync nothing else paces the frames: a busy frame waits for the display's next
  // refresh, before it is drawn rather than after the last one (a run of set frames ends as soon
  // as its last picture is up). Input that comes meanwhile waits in the queue for it.
  if (frame_.busy() || keep_stepping) {
    if (int ms = static_cast<int>((frame_.next_frame_at() - clock_.now()) * 1000); ms > 0)
      clock_.pause(ms);
  } else {
    clock_.wait_for_event(
        std::max(0, static_cast<int>(std::ceil((idle_due_ - clock_.now()) * 1000))));
  }
  const bool still = !frame_.busy() && !keep_stepping;
  bool input = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (handled) handled(e);
    input = handle(e) || input;
  }
  if (engine_.quit_requested) quit_ = true;
  if (quit_) return false;

  // A still screen woken by what is not input (the pointer passing, a key let go, a wheel notch
  // past a list's end) before anything is due changes nothing: it sleeps on to what is due.
  const double now = clock_.now();
  if (still && !input && now < idle_due_) return true;
  if (frame_.frame(now, input)) present();
  idle_due_ = clock_.now() + frame_.idle_wait();
  return true;
}

}  // namespace desktop
