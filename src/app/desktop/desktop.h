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
// plus the options every command shares (app/console/host_options.h). Without a display and
// without --screenshot it says so in one line and exits with code 2.
#include <string>
#include <vector>

// `args` are the words after "play". Throws app::UsageError on a bad command line and
// engine::DataError on bad game data; returns the exit code otherwise.
int desktop_main(std::vector<std::string> args);
