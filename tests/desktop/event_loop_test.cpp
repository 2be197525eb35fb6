// The window's loop: every queued event is handled once and in the order it came, and a still
// screen puts the loop to sleep instead of drawing or spinning.
#include "app/desktop/event_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/desktop_rig.h"
#include "engine/widgets.h"

namespace {

// A clock that never sleeps: it counts the waits and how long they would have been. Its wait
// is the window's own, with no time to wait, so that what that wait does to the queue is tested.
struct StepClock : desktop::LoopClock {
  double t = 100;
  std::vector<int> waits, pauses;
  desktop::SdlClock real;
  double now() override { return t += 0.004; }
  // As the window's: the wait ends at once while something is queued.
  void wait_for_event(int ms) override {
    real.wait_for_event(0);
    waits.push_back(ms);
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) t += ms / 1000.0;
  }
  void pause(int ms) override {
    pauses.push_back(ms);
    t += ms / 1000.0;
  }
};

struct SdlEvents {
  SdlEvents() { EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  ~SdlEvents() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

void push_button(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  SDL_PushEvent(&e);
}

void push_key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void push_wheel(float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  SDL_PushEvent(&e);
}

void push_key_up(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void push_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

struct LoopRig {
  SdlEvents sdl;
  int presses = 0, backs = 0;
  DesktopRig rig{[this](engine::Scene& s) {
    auto button = [&s](const char* name, engine::Vec3 at, int* count) {
      auto& o = s.create(name);
      o.set_position(at);
      o.visual.kind = engine::VisualKind::Button;
      o.visual.width = 3;
      o.visual.height = 1;
      o.add<engine::Button>().on_click = [count] { ++*count; };
    };
    button("PlayBtn", {0, 2, 0}, &presses);
    button("BackBtn", {-3, 7, 0}, &backs);
    make_panel(s, "Card", {0, -3, 0}, 6, 3, {40, 40, 60, 255}).set_active(false);
    // The screen's only list: the wheel moves it wherever the pointer is.
    auto& bar = s.create("Scroll");
    bar.set_position({4.2f, 0, 0});
    bar.visual.kind = engine::VisualKind::Bar;
    bar.visual.width = 0.3f;
    bar.visual.height = 6;
    bar.add<engine::Scrollbar>().size = 0.4f;
  }};
  StepClock clock;
  desktop::EventLoop loop{rig.game.eng, *rig.screen, clock, nullptr};
  std::vector<Uint32> handled;

  LoopRig() {
    loop.handled = [this](const SDL_Event& e) { handled.push_back(e.type); };
  }
  // Turns until the loop sleeps again; how many turns that took.
  int settle() {
    for (int n = 1; n <= 50; ++n) {
      loop.turn();
      if (!loop.busy()) return n;
    }
    return -1;
  }
  // After settling: a few more turns must each sleep and draw nothing.
  void expect_quiet(const char* after) {
    long long drawn = loop.drawn();
    std::size_t waits = clock.waits.size(), pauses = clock.pauses.size();
    for (int i = 0; i < 5; ++i) loop.turn();
    EXPECT_EQ(loop.drawn(), drawn) << "a still screen was drawn again after " << after;
    EXPECT_EQ(clock.waits.size(), waits + 5) << "the loop did not sleep after " << after;
    for (std::size_t i = waits; i < clock.waits.size(); ++i)
      EXPECT_GT(clock.waits[i], 0) << "a sleep of no time after " << after;
    EXPECT_EQ(clock.pauses.size(), pauses) << "busy frames after " << after;
  }
};

TEST(DesktopEventLoop, EachEventIsHandledOnceInOrderAndTheLoopGoesQuietAfterwards) {
  LoopRig r;
  ASSERT_GT(r.settle(), 0) << "the first picture never settled";
  r.expect_quiet("the first picture");

  const auto& v = r.rig.screen->viewport();
  // A press and its release on the button, queued together while the loop sleeps.
  push_button(SDL_MOUSEBUTTONDOWN, v.to_px_x(0), v.to_px_y(2));
  push_button(SDL_MOUSEBUTTONUP, v.to_px_x(0), v.to_px_y(2));
  r.handled.clear();
  ASSERT_GT(r.settle(), 0);
  EXPECT_EQ(r.handled, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}));
  EXPECT_EQ(r.presses, 1);
  r.expect_quiet("a click");

  // One key: Esc presses the back button, once.
  push_key(SDLK_ESCAPE);
  r.handled.clear();
  ASSERT_GT(r.settle(), 0);
  EXPECT_EQ(r.handled, (std::vector<Uint32>{SDL_KEYDOWN}));
  EXPECT_EQ(r.backs, 1);
  r.expect_quiet("a key");

  // One pointer move over the still screen, no button held.
  push_motion(10, 10);
  r.handled.clear();
  ASSERT_GT(r.settle(), 0);
  EXPECT_EQ(r.handled, (std::vector<Uint32>{SDL_MOUSEMOTION}));
  r.expect_quiet("a pointer move");
  EXPECT_EQ(r.presses, 1);
  EXPECT_EQ(r.backs, 1);
}

TEST(DesktopEventLoop, AHeldEscPressesTheBackButtonOnce) {
  LoopRig r;
  r.settle();
  push_key(SDLK_ESCAPE);
  for (int i = 0; i < 5; ++i) push_key(SDLK_ESCAPE, /*repeat=*/true);
  r.settle();
  EXPECT_EQ(r.backs, 1);
}

// A still screen wakes far more often than the display refreshes (a pointer passing over it,
// keys let go, events that are not input at all). Those wakes are no frames in the display's
// rhythm: each used to count as one, so after a burst of them the next frame was due seconds
// later, and the panel that Esc popped in stood on the window at its first, shrunken frame until
// then. Whatever woke the screen before, the input's pictures come a refresh apart to the end.
TEST(DesktopEventLoop, InputAfterABurstOfWakesIsDrawnAtTheDisplaysPaceToTheEnd) {
  enum class Wake { PointerPassing, KeysLetGo };
  enum class Start { Click, Esc, WheelNotch };
  struct Case {
    Wake wake;
    Start start;
    const char* what;
  };
  const Case cases[] = {
      {Wake::PointerPassing, Start::Click, "a pointer passing, then a click"},
      {Wake::PointerPassing, Start::Esc, "a pointer passing, then Esc"},
      {Wake::PointerPassing, Start::WheelNotch, "a pointer passing, then a wheel notch"},
      {Wake::KeysLetGo, Start::Click, "keys let go, then a click"},
      {Wake::KeysLetGo, Start::Esc, "keys let go, then Esc"},
  };
  const int refresh_ms = 17;  // a 60 Hz display's refresh, rounded up
  for (const Case& c : cases) {
    LoopRig r;
    engine::Object& card = r.rig.game.obj("Card");
    for (const char* button : {"PlayBtn", "BackBtn"})
      r.rig.game.obj(button).get<engine::Button>()->on_click = [&card] { card.set_active(true); };
    ASSERT_GT(r.settle(), 0) << c.what;
    for (int i = 0; i < 60; ++i) {
      if (c.wake == Wake::PointerPassing)
        push_motion(10 + i, 10 + i);
      else
        push_key_up(SDLK_a);
      r.loop.turn();
      ASSERT_FALSE(r.loop.busy()) << c.what << ": a wake that was not input made frames";
    }
    const auto& v = r.rig.screen->viewport();
    switch (c.start) {
      case Start::Click:
        push_button(SDL_MOUSEBUTTONDOWN, v.to_px_x(0), v.to_px_y(2));
        push_button(SDL_MOUSEBUTTONUP, v.to_px_x(0), v.to_px_y(2));
        break;
      case Start::Esc:
        push_key(SDLK_ESCAPE);
        break;
      case Start::WheelNotch:
        push_wheel(-1);
        break;
    }
    const long long drawn = r.loop.drawn();
    const std::size_t pauses = r.clock.pauses.size();
    ASSERT_GT(r.settle(), 0) << c.what << ": the pictures never settled";
    ASSERT_GT(r.clock.pauses.size(), pauses) << c.what << ": input made no paced frames";
    for (std::size_t i = pauses; i < r.clock.pauses.size(); ++i)
      EXPECT_LE(r.clock.pauses[i], refresh_ms)
          << c.what << ": frame " << i - pauses + 1 << " after the input came that late";
    if (c.start != Start::WheelNotch) {
      EXPECT_TRUE(card.active()) << c.what;
      EXPECT_GT(r.loop.drawn(), drawn + 1) << c.what << ": the pop was not drawn on";
      EXPECT_FALSE(r.rig.screen->animating()) << c.what << ": the last picture is not the end";
    }
    r.expect_quiet(c.what);
  }
}

// A fast spin runs on past the list's end: each notch there woke the loop into a frame and drew
// the same picture again. A notch that moves no list is no input.
TEST(DesktopEventLoop, AWheelNotchThatMovesNoListDrawsNothing) {
  const struct {
    const char* what;
    float value;  // where the list stands
    float notches;
  } cases[] = {
      {"up at the list's top", 0, 1},
      {"down at its end", 1, -1},
      {"a long spin down at its end", 1, -30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopRig r;
    auto* bar = r.rig.game.obj("Scroll").get<engine::Scrollbar>();
    bar->set_value(c.value);
    ASSERT_GT(r.settle(), 0);
    const long long drawn = r.loop.drawn();
    const std::size_t pauses = r.clock.pauses.size();
    for (int i = 0; i < 3; ++i) push_wheel(c.notches);
    r.handled.clear();
    r.loop.turn();
    EXPECT_EQ(r.handled, std::vector<Uint32>(3, SDL_MOUSEWHEEL));
    EXPECT_EQ(bar->value(), c.value);
    EXPECT_FALSE(r.loop.busy());
    EXPECT_EQ(r.loop.drawn(), drawn);
    EXPECT_EQ(r.clock.pauses.size(), pauses);
    r.expect_quiet(c.what);
    // The same notch the other way moves the list and is drawn.
    push_wheel(-c.notches);
    r.loop.turn();
    EXPECT_NE(bar->value(), c.value);
    EXPECT_EQ(r.loop.drawn(), drawn + 1);
  }
}

// A still screen woken by what is not input used to run a whole frame for it (the game stepped,
// the scene read and hashed): the pointer passing over the window, keys let go, a spin past a
// list's end. It sleeps on until its next frame is due.
TEST(DesktopEventLoop, AWakeThatIsNotInputRunsNoFrameBeforeOneIsDue) {
  const struct {
    const char* what;
    void (*wake)();
  } cases[] = {
      {"the pointer passing", [] { push_motion(30, 40); }},
      {"a key let go", [] { push_key_up(SDLK_a); }},
      {"a wheel notch past the list's top", [] { push_wheel(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopRig r;
    ASSERT_GT(r.settle(), 0);
    const long long frames = r.loop.frames();
    for (int i = 0; i < 10; ++i) {
      c.wake();
      r.loop.turn();
    }
    EXPECT_EQ(r.loop.frames(), frames);
    // Nothing queued: the sleep runs out and the frame that was due comes.
    r.loop.turn();
    EXPECT_EQ(r.loop.frames(), frames + 1);
    r.expect_quiet(c.what);
  }
}

// Held down, F11 repeated its toggle: the screen flickered between full and a window.
TEST(DesktopEventLoop, EachF11PressTogglesFullScreenOnceHeldOrNot) {
  LoopRig r;
  int toggles = 0;
  r.loop.toggle_fullscreen = [&toggles] { ++toggles; };
  r.settle();
  push_key(SDLK_F11);
  for (int i = 0; i < 5; ++i) push_key(SDLK_F11, /*repeat=*/true);
  r.settle();
  EXPECT_EQ(toggles, 1);
  push_key(SDLK_F11);
  r.settle();
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(r.presses + r.backs, 0) << "F11 reached the game";
}

// `play --frames N` on a still screen: each turn is a frame of its own, not a quarter-second
// sleep, and the still picture is still not drawn again.
TEST(DesktopEventLoop, ARunOfSetFramesNeverSleepsOnAStillScreenAndDrawsNothingMore) {
  LoopRig r;
  r.loop.keep_stepping = true;
  ASSERT_GT(r.settle(), 0);
  const long long drawn = r.loop.drawn(), frames = r.loop.frames();
  const std::size_t waits = r.clock.waits.size(), pauses = r.clock.pauses.size();
  for (int i = 0; i < 5; ++i) r.loop.turn();
  EXPECT_EQ(r.loop.frames(), frames + 5);
  EXPECT_EQ(r.clock.waits.size(), waits) << "a run of set frames slept waiting for input";
  EXPECT_EQ(r.clock.pauses.size(), pauses + 5) << "turns not paced as frames";
  EXPECT_EQ(r.loop.drawn(), drawn);
}

TEST(DesktopEventLoop, AQuitEndsTheLoop) {
  LoopRig r;
  r.settle();
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(r.loop.turn());
  EXPECT_FALSE(r.loop.turn());
}

}  // namespace
