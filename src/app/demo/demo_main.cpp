#include "app/demo/demo_main.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/console/game_host.h"
#include "app/console/numbers.h"
#include "app/demo/demo_player.h"
#include "core/keys.h"
#include "sdk/analytics/analytics.h"

namespace app::demo {

namespace {

namespace keys = core::keys;
namespace fs = std::filesystem;

constexpr std::uint64_t kDemoSeed = 1;  // the same walk every time unless asked otherwise
constexpr int kExitFailed = 1;

struct Band {
  std::string_view collected_key;
  const char* name;
};
constexpr Band kBands[] = {
    {keys::DinosourUnlock, "dino"},     {keys::PandaUnlock, "panda"},
    {keys::PenguinUnlock, "penguin"},   {keys::TigerUnlock, "tiger"},
    {keys::ElephantUnlock, "elephant"}, {keys::LoinUnlock, "lion"},
};

// A scratch folder for the progress file and whatever the game writes beside it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "capsort-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

long count_lines(const fs::path& file) {
  std::ifstream in(file);
  long n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

struct Options {
  HostOptions host;
  int matches = 0;
};

Options parse(std::vector<std::string> args) {
  Options o;
  o.host = take_host_options(args);
  if (!o.host.seed) o.host.seed = kDemoSeed;
  // Nothing is fetched: the demo is the game alone.
  o.host.network = engine::Reachability::None;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--matches") {
      auto n = parse_int32(option_value(args, i++));
      if (!n || *n < 0) throw UsageError("--matches needs a count of 0 or more");
      o.matches = *n;
    } else {
      throw UsageError("unknown option: " + args[i]);
    }
  }
  // The demo plays a first launch; it never plays over someone's progress.
  if (!o.host.store_file.empty() && fs::exists(o.host.store_file))
    throw UsageError("--store " + o.host.store_file.string() +
                     " already exists; the demo starts from a fresh store");
  return o;
}

}  // namespace

int demo_main(std::vector<std::string> args) {
  Options options = parse(std::move(args));
  std::optional<TempFolder> temp;
  if (options.host.store_file.empty()) {
    temp.emplace();
    options.host.store_file = temp->path() / "progress.db";
  }
  const fs::path events_file =
      (options.host.store_file.parent_path().empty() ? fs::path(".")
                                                     : options.host.store_file.parent_path()) /
      sdk::analytics::kEventFileName;
  const long events_before = count_lines(events_file);

  const auto real_start = std::chrono::steady_clock::now();
  double simulated = 0;
  int result = 0;
  Tally tally;
  std::vector<std::pair<std::string, int>> totals;
  std::string characters;
  int character_count = 0;
  {
    GameHost host(options.host);
    // The game's log stays in its file: the demo's own lines are what a reader wants to see.
    host.log().set_quiet(true);
    DemoPlayer player(host.engine(), std::cout);
    try {
      host.start();
      player.start_up();
      player.play_sorting();
      if (options.matches > 0) player.play_matching(options.matches);
    } catch (const DemoFailure& e) {
      std::cerr << "capsort demo: " << e.what() << '\n';
      result = kExitFailed;
    }
    host.flush();
    tally = player.tally();
    simulated = host.engine().time().unscaled_time;
    auto& store = host.engine().store();
    for (const auto& band : kBands)
      if (store.get(band.collected_key) == 1) {
        characters += (character_count++ ? ", " : "") + std::string(band.name);
      }
    for (std::string_view k : {keys::Coin, keys::Diamond, keys::SortingLevelLock,
                               keys::SortingMaterialPref, keys::MatchCap})
      totals.emplace_back(std::string(k), store.get(k));
  }  // the host saves and closes the event file here
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
  const long events = count_lines(events_file) - events_before;

  auto total = [&](std::string_view k) {
    for (const auto& [name, v] : totals)
      if (name == k) return v;
    return 0;
  };
  std::printf("levels: %d of 30\n", tally.levels);
  std::printf("matches: %d (%d taps, %d presses)\n", tally.matches, tally.taps, tally.presses);
  std::printf("tutorials: %d slots bought, %d power-ups used, %d gifts opened\n",
              tally.slots_bought, tally.power_ups_used, tally.gifts_opened);
  if (options.matches > 0)
    std::printf("endless mode: %d matches, %d new caps, %d gifts, %d slots bought, %d deals\n",
                tally.matching_rounds, tally.new_caps, tally.endless_gifts, tally.endless_slots,
                tally.deals);
  std::printf("coins: %d\n", total(keys::Coin));
  std::printf("diamonds: %d\n", total(keys::Diamond));
  std::printf("characters: %d (%s)\n", character_count, characters.c_str());
  std::printf("SortingLevelLock: %d\n", total(keys::SortingLevelLock));
  // The colour list holds entries 0 to "SortingMaterialPref".
  std::printf("caps: %d cleared, %d colours\n", tally.caps_cleared,
              total(keys::SortingMaterialPref) + 1);
  std::printf("events sent: %ld\n", events);
  std::printf("simulated time: %.1f s\n", simulated);
  std::printf("real time: %.3f s (%.0fx real play)\n", real, real > 0 ? simulated / real : 0.0);
  std::fflush(stdout);
  return result;
}

}  // namespace app::demo
