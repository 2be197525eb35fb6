#pragma once
// `capsort console [options] [--script FILE]`: the game headless, driven by commands from the
// script (default: standard input), each answered with one JSON line on standard output.
#include <string>
#include <vector>

namespace app::console {

// `args` are the words after "console". Throws app::UsageError on a bad command line and
// engine::DataError on bad game data; returns the exit code otherwise.
int console_main(std::vector<std::string> args);

}  // namespace app::console
