#pragma once
// The command-line options every front end shares:
//
//   --data DIR                      the game's data folder (default: the shipped data)
//   --store FILE                    the progress file (default: $XDG_DATA_HOME/capsort/progress.db)
//   --seed N                        the seed of the game's random numbers
//   --network none|carrier|lan      play as if the network were so, whatever the machine says
//   --memory-mb N                   play as if the machine had N MB of memory
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/user_dirs.h"

namespace app {

// A bad command line; the message is one line, fit to print as it is.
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
  // Where settings, log, records and caches go; empty: the player's own folders.
  std::optional<platform::UserDirs> user_dirs;
};

inline constexpr const char* kHostOptionsHelp =
    "  --data DIR                  game data folder (default: the installed data)\n"
    "  --store FILE                progress file (default: $XDG_DATA_HOME/capsort/progress.db)\n"
    "  --seed N                    seed for the game's random numbers\n"
    "  --network none|carrier|lan  override the network state\n"
    "  --memory-mb N               override the machine's memory size\n";

// Takes the shared options out of `args` and leaves the rest, in order, for the front end's
// own options. Throws UsageError on a shared option with a missing or bad value.
HostOptions take_host_options(std::vector<std::string>& args);

// The value following args[i] (which is an option name), or UsageError.
const std::string& option_value(const std::vector<std::string>& args, std::size_t i);

}  // namespace app
