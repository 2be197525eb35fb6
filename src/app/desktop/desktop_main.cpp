/*
 * Turns the command line into one of two runs: a picture drawn off-screen and written as PNG, or a
 * game in a window. Options fill two structs, the host is built from one and the settings and font
 * are read, then control goes to screenshot() or to play_in_window(). Both paths use start()
 * before a script, so commands meet a game already two steps in. The result is the process's exit
 * code.
 */
#include "app/desktop/desktop.h"

#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/console/checked_data.h"
#include "app/console/game_host.h"
#include "app/console/host_options.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/play_options.h"
#include "app/desktop/play_session.h"
#include "app/desktop/png_file.h"
#include "app/desktop/sdl_screen.h"
#include "app/desktop/window_loop.h"
#include "view/network_ads.h"
#include "view/settings.h"

namespace desktop {

namespace {

// Also what screenshot() returns when the canvas, the screen or the PNG file fails, so 2 means
// that no picture came out.
constexpr int kExitNoDisplay = 2;
constexpr int kExitScriptFailed = 1;

// The start-up scene switches in at the end of the first frame and has its own on the second,
// as in the console, so that a script sees the same game there and here.
void start(app::GameHost& host) {
  host.start();
  host.engine().step(engine::kFixedStep);
  host.engine().step(engine::kFixedStep);
}

int screenshot(app::GameHost& host, const view::Settings& settings, const PlayOptions& o,
               const std::filesystem::path& font) {
  Offscreen canvas(o.width ? o.width : settings.window_width,
                   o.height ? o.height : settings.window_height);
  if (!canvas.ok()) {
    std::cerr << "capsort: play: " << canvas.error() << '\n';
    return kExitNoDisplay;
  }
  SdlScreen screen(host.engine(), settings, &host.colours(), canvas.renderer(), font,
                   canvas.surface());
  if (std::string error; !screen.ok(error)) {
    std::cerr << "capsort: play: " << error << '\n';
    return kExitNoDisplay;
  }
  auto ads = view::network_ads(host.engine());
  screen.ads().attach(ads.get());
  start(host);
  // Failed commands do not stop the run: the picture is still written, and the count only turns
  // the exit code into 1.
  int failed = o.script.empty() ? 0 : run_script(host, o.script, std::cerr);
  // Steps come on top of the two in start(). With neither option one more is run, three in all; a
  // script alone adds none, so the picture shows the state its last command left; --frames 5 adds
  // five after either.
  for (long long i = 0; i < o.frames.value_or(o.script.empty() ? 1 : 0); ++i)
    host.engine().step(engine::kFixedStep);
  screen.refresh();
  screen.draw();
  std::string error;
  if (!write_png(canvas.surface(), o.screenshot, error)) {
    std::cerr << "capsort: play: " << error << '\n';
    return kExitNoDisplay;
  }
  host.flush();
  return failed ? kExitScriptFailed : 0;
}

}  // namespace

}  // namespace desktop

int desktop_main(std::vector<std::string> args) {
  using namespace desktop;
  using desktop::kExitScriptFailed;
  app::HostOptions host_options;
  PlayOptions o;
  std::vector<app::Option> table = app::host_option_table(host_options);
  // The setters in both tables write through references, so host_options and o must outlive the
  // table. Both structs hold their final values only once read_command_line() has run below.
  for (auto& option : play_option_table(o)) table.push_back(std::move(option));
  if (app::answer_help_or_version(app::read_command_line(args, table), "capsort play [options]",
                                  "The game in a window (or, with --screenshot, one picture of "
                                  "it drawn off-screen).",
                                  table))
    return 0;
  if (!o.script.empty()) check_script(o.script);

  // Look for a display before anything is opened, so that a machine without one hears why at once.
  if (o.screenshot.empty()) {
    std::string why;
    if (!open_display(o.frames.has_value(), why)) {
      std::cerr << "capsort: play: no display to open a window on (" << why
                << "); try `capsort console` to play headless or `capsort demo` to watch\n";
      return 2;
    }
  }
  // Declared before the host so that it is destroyed after it: SDL shuts down last on each return
  // from here on, and also when an exception unwinds this function.
  struct SdlQuit {
    ~SdlQuit() { SDL_Quit(); }
  } sdl_quit;

  app::GameHost host(host_options);
  view::Settings settings = app::checked(view::Settings::load(host.data_dir()));
  // Remembered in the cache folder, so that fontconfig is not asked at every start.
  std::filesystem::path font = resolve_font(settings, host.data_dir(), host.dirs().font_memo());
  if (!o.screenshot.empty()) return screenshot(host, settings, o, font);

  WindowPlan plan{o.width ? o.width : settings.window_width,
                  o.height ? o.height : settings.window_height, o.frames, font};
  plan.renderer = o.renderer;
  // Only a width taken from the settings may be fitted to the display; a size given with --size is
  // kept as asked.
  plan.fit_display = !o.width;
  if (!o.script.empty()) {
    start(host);
    // Records that the host has already been started and stepped twice, which must not happen
    // again for the window.
    plan.started = true;
    if (run_script(host, o.script, std::cerr) > 0) return kExitScriptFailed;
  }
  return play_in_window(host, settings, plan);
}
