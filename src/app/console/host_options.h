#pragma once
// The command-line options every command shares:
//
//   --data DIR                      the game's data folder (default: the shipped data)
//   --store FILE                    the progress file (default: $XDG_DATA_HOME/capsort/progress.db)
//   --seed N                        the seed of the game's random numbers
//   --network none|carrier|lan      play as if the network were so, whatever the machine says
//   --memory-mb N                   play as if the machine had N MB of memory
//   --verbose                       the game's own log lines on standard error too
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/command_line.h"
#include "engine/services.h"
#include "platform/user_dirs.h"

namespace app {

// A bad command line; the message is one line, fit to print after "capsort: COMMAND: ".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostOptions {
  std::filesystem::path data_dir;    // empty: the shipped data
  std::filesystem::path store_file;  // empty: progress.db in the user's data folder
  std::optional<std::uint64_t> seed;
  std::optional<engine::Reachability> network;
  std::optional<int> memory_mb;
  // The log lines of the game and its ad network reach standard error as well as the log
  // file; without it only the host's own (the store's, the window's) do.
  bool verbose = false;
  // Where settings, log, records and caches go; empty: the player's own folders.
  std::optional<platform::UserDirs> user_dirs;
};

// The shared options as a command-line table that fills `out`.
std::vector<Option> host_option_table(HostOptions& out);

}  // namespace app
