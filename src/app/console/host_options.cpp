/*
 * Builds the shared option rows, each with a callback that writes into the caller's HostOptions.
 * The callbacks hold a reference to it, so it must outlive the table. Values that need parsing are
 * checked there and refused with a UsageError.
 */
#include "app/console/host_options.h"

#include "app/console/numbers.h"

namespace app {

namespace {

// Returns the exception for the caller to throw, reading like `--seed x: not a whole number of 0
// or more`.
UsageError bad(const char* option, const std::string& value, const char* what) {
  return UsageError("--" + std::string(option) + " " + value + ": " + what);
}

}  // namespace

std::vector<Option> host_option_table(HostOptions& out) {
  return {
      {"data", "DIR", "game data folder (default: the installed data)",
       [&out](const std::string& v) { out.data_dir = v; }},
      {"store", "FILE", "progress file (default: $XDG_DATA_HOME/capsort/progress.db)",
       [&out](const std::string& v) { out.store_file = v; }},
      {"seed", "N", "seed for the game's random numbers",
       [&out](const std::string& v) {
         out.seed = parse_uint64(v);
         if (!out.seed) throw bad("seed", v, "not a whole number of 0 or more");
       }},
      {"network", "none|carrier|lan", "play as if the network were so",
       [&out](const std::string& v) {
         // A local, so a refused word leaves out.network untouched.
         engine::Reachability r;
         if (!engine::parse_reachability(v, r))
           throw bad("network", v, "must be none, carrier or lan");
         out.network = r;
       }},
      {"memory-mb", "N", "play as if the machine had N MB of memory",
       [&out](const std::string& v) {
         out.memory_mb = parse_int32(v);
         // Presence is tested first, as an empty optional must not be dereferenced; 0 is accepted.
         if (!out.memory_mb || *out.memory_mb < 0)
           throw bad("memory-mb", v, "not a whole number of 0 or more");
       }},
      {"verbose", nullptr, "the game's and the ad network's log lines on standard error too",
       [&out](const std::string&) { out.verbose = true; }},
  };
}

}  // namespace app
