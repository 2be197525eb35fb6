/*
 * Picks the shared options out of a command line and parses their values, while words it does not
 * know pass through in order to the front end's own parser.
 */
#include "app/console/host_options.h"

#include "app/console/numbers.h"

namespace app {

const std::string& option_value(const std::vector<std::string>& args, std::size_t i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[i + 1];
}

HostOptions take_host_options(std::vector<std::string>& args) {
  HostOptions out;
  std::vector<std::string> rest;
  // A repeated option overwrites the earlier one: "--seed 1 --seed 2" gives 2.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    auto bad = [&](const std::string& what) {
      return UsageError(name + " " + option_value(args, i) + ": " + what);
    };
    if (name == "--data") {
      out.data_dir = option_value(args, i);
    } else if (name == "--store") {
      out.store_file = option_value(args, i);
    } else if (name == "--seed") {
      out.seed = parse_uint64(option_value(args, i));
      if (!out.seed) throw bad("not a whole number of 0 or more");
    } else if (name == "--network") {
      engine::Reachability r;
      if (!engine::parse_reachability(option_value(args, i), r))
        throw bad("must be none, carrier or lan");
      out.network = r;
    } else if (name == "--memory-mb") {
      out.memory_mb = parse_int32(option_value(args, i));
      if (!out.memory_mb || *out.memory_mb < 0) throw bad("not a whole number of 0 or more");
    } else {
      rest.push_back(name);
      continue;
    }
    // An empty path would later be read as a request for the default, so an empty value is refused
    // here.
    if (option_value(args, i).empty()) throw UsageError(name + " needs a value");
    ++i;  // the value
  }
  // Replaced only after the whole scan: the loop's references point into args, and a throw before
  // this leaves the caller's list as it was.
  args = std::move(rest);
  return out;
}

}  // namespace app
