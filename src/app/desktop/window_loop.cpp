#include "app/desktop/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/desktop/network_ads.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/screen.h"
#include "app/desktop/shapes.h"
#include "app/desktop/sound.h"

namespace desktop {

namespace {

constexpr double kIdlePollSeconds = 0.25;  // a still screen still looks for handed-over work
constexpr double kMaxBusyStep = 0.1;       // a slow frame never makes the game jump further
constexpr double kMaxIdleStep = 1.0;
constexpr Uint32 kMinFrameMs = 8;  // without vsync, do not spin faster than ~120 fps

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// A cap as the window's icon, drawn like the board's caps.
void set_icon(SDL_Window* window) {
  constexpr int kSize = 64;
  Offscreen icon(kSize, kSize);
  if (!icon.ok()) return;
  SDL_SetRenderDrawColor(icon.renderer(), 0, 0, 0, 0);
  SDL_RenderClear(icon.renderer());
  Shapes s(icon.renderer());
  const engine::Colour red{230, 57, 70, 255};
  s.disc(32, 33, 30, shade(red, 0.62f));
  s.disc(32, 31, 26, red);
  s.disc(32, 31, 19, shade(red, 1.12f));
  s.disc(23, 21, 6, {255, 255, 255, 110}, 3);
  SDL_SetWindowIcon(window, icon.surface());
}

}  // namespace

bool open_display(bool allow_virtual, std::string& why) {
  // Asking SDL without any display makes its drivers print their own complaints; one line of
  // ours says it better.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!allow_virtual && (driver == "dummy" || driver == "offscreen" || driver == "evdev")) {
    why = "the video driver is \"" + driver + "\"";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

int play_in_window(app::GameHost& host, const Settings& settings, const WindowPlan& plan) {
  engine::Engine& engine = host.engine();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SdlWindow w;
  w.window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       plan.width, plan.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::cerr << "capsort play: cannot open a window: " << SDL_GetError() << '\n';
    return 2;
  }
  SDL_SetWindowMinimumSize(w.window, 180, 320);
  set_icon(w.window);
  w.renderer =
      SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    std::cerr << "capsort play: cannot draw in the window: " << SDL_GetError() << '\n';
    return 2;
  }
  Screen screen(engine, settings, &host.colours(), w.renderer, plan.font);
  if (std::string error; !screen.ok(error)) {
    std::cerr << "capsort play: " << error << '\n';
    return 2;
  }
  auto ads = network_ads(engine);
  screen.ads().attach(ads.get());
  SoundPlayer sound(settings);
  engine.on_render = [&] { sound.update(engine); };

  // Pointer positions come in window points; the picture is in drawable pixels.
  auto to_pixels = [&](float x, float y, float& px, float& py) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(w.window, &ww, &wh);
    SDL_GetRendererOutputSize(w.renderer, &dw, &dh);
    px = x * (ww > 0 ? static_cast<float>(dw) / ww : 1);
    py = y * (wh > 0 ? static_cast<float>(dh) / wh : 1);
  };

  if (!plan.started) host.start();
  long long frames = 0;
  bool quit = false, busy = true, sound_tried = false;
  double last = seconds_now();
  while (!quit) {
    // Sleep while nothing moves: until input, the game's next timer, or the idle poll.
    bool input = false;
    SDL_Event e;
    if (!busy) {
      double timer = engine.time().scale > 0 ? engine.next_timer() / engine.time().scale : 1e9;
      if (double news = ads ? ads->next_due() : -1; news >= 0) timer = std::min(timer, news);
      double wait = std::clamp(std::min(timer, kIdlePollSeconds), 0.0, kIdlePollSeconds);
      if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000)))) SDL_PushEvent(&e);
    }
    while (SDL_PollEvent(&e)) {
      float px, py;
      switch (e.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          to_pixels(e.button.x, e.button.y, px, py);
          screen.pointer_down(px, py);
          input = true;
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          to_pixels(e.button.x, e.button.y, px, py);
          screen.pointer_up(px, py);
          input = true;
          break;
        case SDL_MOUSEMOTION:
          if (!(e.motion.state & SDL_BUTTON_LMASK)) break;
          to_pixels(e.motion.x, e.motion.y, px, py);
          screen.pointer_move(px, py);
          input = true;
          break;
        case SDL_MOUSEWHEEL: {
          int mx, my;
          SDL_GetMouseState(&mx, &my);
          to_pixels(static_cast<float>(mx), static_cast<float>(my), px, py);
          screen.wheel(px, py, e.wheel.preciseY);
          input = true;
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            screen.back();
            input = true;
          } else if (e.key.keysym.sym == SDLK_F11) {
            bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          } else if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
            quit = true;
          }
          break;
        case SDL_WINDOWEVENT:
          input = true;
          break;  // resized, exposed: draw again
        default:
          break;
      }
    }
    if (app::GameHost::stop_requested() || engine.quit_requested) quit = true;
    if (quit) break;

    double now = seconds_now();
    double elapsed = now - last;
    last = now;
    // The first frame after a sleep that input ended is a normal frame, not a jump.
    float dt =
        static_cast<float>(busy ? std::min(elapsed, kMaxBusyStep)
                                : (input ? engine::kFixedStep : std::min(elapsed, kMaxIdleStep)));
    engine.step(dt);
    ++frames;
    bool changed = screen.refresh();
    if (changed || input) {
      screen.draw();
      SDL_RenderPresent(w.renderer);
      // After the first picture, so start-up shows the game sooner; not at all when this was
      // the last frame asked for (a timed or scripted run would open the device only to close it).
      bool last_frame = plan.frames && frames >= *plan.frames;
      if (!sound_tried && !last_frame) {
        sound_tried = true;
        sound.open();
      }
    }
    busy = changed || screen.animating() || screen.covered() || input;
    double spent_ms = (seconds_now() - now) * 1000;
    if (busy && spent_ms < kMinFrameMs) SDL_Delay(static_cast<Uint32>(kMinFrameMs - spent_ms));
    if (plan.frames && frames >= *plan.frames) quit = true;
  }
  engine.on_render = nullptr;
  host.flush();
  return 0;
}

}  // namespace desktop
