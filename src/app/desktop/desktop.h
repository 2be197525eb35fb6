#pragma once
// `capsort play [options]`: the game in a window.
//
//   --screenshot FILE   render off-screen (no display needed) and write a PNG, then quit
//   --frames N          quit after N frames (with --screenshot: the picture after N frames)
//   --script FILE       console commands run first (see app/console/console_session.h); with
//                       --screenshot the picture is taken at the script's end
//   --size WxH          window or picture size in pixels (default from data/desktop.json)
//   --renderer R        auto (default), software or gl: what draws the window; auto takes SDL's
//                       software renderer where the only OpenGL is a software one
//
// plus the options every front end shares (app/console/host_options.h). Without a display and
// without --screenshot it says so in one line and exits with code 2.

inline constexpr const char* kDesktopOptionsHelp =
    "  --screenshot FILE           render off-screen and write a PNG (no display needed)\n"
    "  --frames N                  quit after N frames (the picture after N frames)\n"
    "  --script FILE               run console commands first (the picture at their end)\n"
    "  --size WxH                  window or picture size in pixels\n"
    "  --renderer auto|software|gl what draws the window (auto: software without a GPU driver)\n";

// `argv` as main() has it: argv[1] is "play". Throws app::UsageError on a bad command line and
// engine::DataError on bad game data; returns the exit code otherwise.
int desktop_main(int argc, char** argv);
