#include "app/desktop/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/desktop/event_loop.h"
#include "app/desktop/full_screen.h"
#include "app/desktop/renderer_choice.h"
#include "app/desktop/sdl_screen.h"
#include "app/desktop/sound.h"
#include "view/network_ads.h"
#include "view/raster.h"

namespace desktop {

namespace {

constexpr const char* kNotSavingTitle = " - progress is not being saved";
constexpr const char* kNotReadTitle = " - saved progress cannot be read; nothing is being saved";

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// A cap as the window's icon, drawn like the board's caps (in memory: no renderer needed).
void set_icon(SDL_Window* window) {
  constexpr int kSize = 64;
  view::Raster s(kSize, kSize, nullptr);
  const engine::Colour red{230, 57, 70, 255};
  s.disc(32, 33, 30, view::shade(red, 0.62f));
  s.disc(32, 31, 26, red);
  s.disc(32, 31, 19, view::shade(red, 1.12f));
  s.disc(23, 21, 6, {255, 255, 255, 110}, 3);
  // SDL only reads the pixels.
  auto* pixels = const_cast<std::uint32_t*>(s.pixels());
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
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
  // The desktop ties the window to its menu entry (icon, name, a taskbar's grouping) by the
  // window's class, which must be the entry's id; SDL reads it from these at start.
  for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    setenv(variable, CAPSORT_APP_ID, 0);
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

int play_in_window(app::GameHost& host, const view::Settings& settings, const WindowPlan& plan) {
  engine::Engine& engine = host.engine();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  RendererChoice renderer = choose_renderer(plan.renderer);
  SdlWindow w;
  // A player whose progress is not being saved (a read-only folder, a second copy of the game)
  // sees so for as long as the window is open; the log says why.
  // Progress that could not be read is not shown as a fresh start without a word.
  const platform::SqliteStore& store = host.store();
  const std::string title = settings.title + (!store.read_progress() ? kNotReadTitle
                                              : store.saves()        ? ""
                                                                     : kNotSavingTitle);
  // A 960-pixel-tall window on a 768- or 800-pixel display lost its top and bottom rows (the
  // HUD) off the screen.
  WindowRect size{0, 0, plan.width, plan.height};
  if (SDL_Rect u{}; plan.fit_display && SDL_GetDisplayUsableBounds(0, &u) == 0)
    size = opening_size(plan.width, plan.height, {u.x, u.y, u.w, u.h});
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                              size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::cerr << "capsort: play: cannot open a window: " << SDL_GetError() << '\n';
    return 2;
  }
  SDL_SetWindowMinimumSize(w.window, 180, 320);
  set_icon(w.window);
  w.renderer = create_renderer(w.window, renderer);
  if (SDL_RendererInfo info; w.renderer && SDL_GetRendererInfo(w.renderer, &info) == 0)
    engine.log(std::string("Renderer: ") + info.name + " (" + renderer.reason + ")");
  if (!w.renderer) {
    std::cerr << "capsort: play: cannot draw in the window: " << SDL_GetError() << '\n';
    return 2;
  }
  SdlScreen screen(engine, settings, &host.colours(), w.renderer, plan.font);
  if (std::string error; !screen.ok(error)) {
    std::cerr << "capsort: play: " << error << '\n';
    return 2;
  }
  auto ads = view::network_ads(engine);
  screen.ads().attach(ads.get());
  SoundPlayer sound(settings);
  SdlClock clock;
  engine.on_render = [&] { sound.update(engine); };

  EventLoop loop(engine, screen, clock, ads.get());
  loop.keep_stepping = plan.frames.has_value();
  // A display that does not say (a virtual one) gets 60 Hz.
  if (SDL_DisplayMode mode; SDL_GetWindowDisplayMode(w.window, &mode) == 0)
    loop.set_refresh_rate(mode.refresh_rate);
  // Pointer positions come in window points; the picture is in drawable pixels.
  loop.to_pixels = [&](float& x, float& y) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(w.window, &ww, &wh);
    SDL_GetRendererOutputSize(w.renderer, &dw, &dh);
    x *= ww > 0 ? static_cast<float>(dw) / ww : 1;
    y *= wh > 0 ? static_cast<float>(dh) / wh : 1;
  };
  // The window is placed over the display by hand as well as asked to be full screen: without a
  // window manager SDL's request alone leaves the window as it was while SDL draws for the
  // display's size, so the picture was cut to the window's corner; with one the window is
  // already where the request puts it. On the way back SDL keeps the display's size as the
  // window's: it is put back where it stood, at the size it had.
  FullScreenToggle full_screen;
  loop.toggle_fullscreen = [&] {
    WindowRect now;
    SDL_GetWindowPosition(w.window, &now.x, &now.y);
    SDL_GetWindowSize(w.window, &now.w, &now.h);
    SDL_Rect d{};
    const int display = std::max(SDL_GetWindowDisplayIndex(w.window), 0);
    if (SDL_GetDisplayBounds(display, &d) != 0) d = {};
    const WindowRect to = full_screen.toggle(now, {d.x, d.y, d.w, d.h});
    if (full_screen.full()) {
      SDL_SetWindowPosition(w.window, to.x, to.y);
      SDL_SetWindowSize(w.window, to.w, to.h);
      SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_SetWindowFullscreen(w.window, 0);
      SDL_SetWindowSize(w.window, to.w, to.h);
      SDL_SetWindowPosition(w.window, to.x, to.y);
    }
  };
  bool sound_tried = false;
  loop.present = [&] {
    SDL_RenderPresent(w.renderer);
    // After the first picture, so start-up shows the game sooner; not at all when this was
    // the last frame asked for (a timed or scripted run would open the device only to close it).
    bool last_frame = plan.frames && loop.frames() >= *plan.frames;
    if (!sound_tried && !last_frame) {
      sound_tried = true;
      sound.open();
    }
  };

  if (!plan.started) host.start();
  while (!app::GameHost::stop_requested() && loop.turn())
    if (plan.frames && loop.frames() >= *plan.frames) break;
  engine.on_render = nullptr;
  host.flush();
  return 0;
}

}  // namespace desktop
