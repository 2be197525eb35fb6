#include "app/demo/demo_main.h"

#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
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
constexpr int kLevels = 30;

// Ties a store key to the name the summary prints; read_summary() lists the name when the key
// holds exactly 1.
struct Band {
  std::string_view collected_key;
  const char* name;
};
constexpr Band kBands[] = {
    {keys::DinosourUnlock, "dino"},     {keys::PandaUnlock, "panda"},
    {keys::PenguinUnlock, "penguin"},   {keys::TigerUnlock, "tiger"},
    {keys::ElephantUnlock, "elephant"}, {keys::LoinUnlock, "lion"},
};

// A scratch folder for the progress and everything the game writes.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
    // afterwards the same string is the path of the new folder.
    std::string pattern = (fs::temp_directory_path() / "capsort-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps remove_all from throwing on a file system error, which would
    // end the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that does not exist counts as 0 lines, since the first getline fails. That is the normal
// case before a run in a new folder.
long count_lines(const fs::path& file) {
  std::ifstream in(file);
  long n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

struct Options {
  HostOptions host;
  int matches = 0;
  bool online = false;  // the endless mode on line: its videos and ad breaks come
  std::set<int> skip;   // level indices 0..29
  bool dead_ends = false;
};

// "1,6" -> levels 1 and 6, as the player counts them.
std::set<int> parse_levels(std::string_view list) {
  std::set<int> out;
  const std::string bad = "--skip needs level numbers 1 to 30, separated by commas";
  while (true) {
    // For "1,6" the first pass inserts 0 and cuts the list to "6"; the second inserts 5, finds no
    // comma and returns. An empty piece, as in "1," or an empty list, fails to parse and is a
    // usage error. A level named twice is kept once.
    const std::size_t comma = list.find(',');
    auto n = parse_int32(list.substr(0, comma));
    if (!n || *n < 1 || *n > kLevels) throw UsageError(bad);
    out.insert(*n - 1);
    if (comma == std::string_view::npos) return out;
    list.remove_prefix(comma + 1);
  }
}

// Nothing when --help or --version was asked and answered.
std::optional<Options> parse(const std::vector<std::string>& args) {
  Options o;
  std::vector<Option> table = host_option_table(o.host);
  const std::vector<Option> own = {
      {"matches", "N", "matches of the endless mode after the levels (default 0)",
       [&o](const std::string& v) {
         auto n = parse_int32(v);
         if (!n || *n < 0) throw UsageError("--matches needs a count of 0 or more");
         o.matches = *n;
       }},
      {"online", nullptr, "the endless mode on line: its videos and ad breaks come",
       [&o](const std::string&) { o.online = true; }},
      {"skip", "LIST", "levels to skip through the watched skip offer, e.g. 1,6",
       [&o](const std::string& v) { o.skip = parse_levels(v); }},
      {"dead-ends", nullptr,
       "buy slots once affordable until each level without a power-up can be led into a board with "
       "no "
       "move, then win it after the free restart",
       [&o](const std::string&) { o.dead_ends = true; }},
  };
  table.insert(table.end(), own.begin(), own.end());
  if (answer_help_or_version(read_command_line(args, table), "capsort demo [options]",
                             "The game plays itself headless from a fresh store and prints one "
                             "line per level and a summary.\n--store names a new file to keep; "
                             "by default a temporary one is used and deleted.",
                             table))
    return std::nullopt;
  if (!o.host.seed) o.host.seed = kDemoSeed;
  // Nothing is fetched: the demo is the game alone.
  o.host.network = engine::Reachability::None;
  // The demo plays a first launch; it never plays over someone's progress.
  if (!o.host.store_file.empty() && fs::exists(o.host.store_file))
    throw UsageError("--store " + o.host.store_file.string() +
                     " already exists; the demo starts from a fresh store");
  return o;
}

// What the summary reports, read before the host goes.
struct Summary {
  Tally tally;
  int coins = 0, diamonds = 0, level_lock = 0, colours = 0;
  std::string characters;
  int character_count = 0;
  double simulated = 0, real = 0;
  long events = 0;
};

// Needs a live engine, so it runs inside the host's block. It leaves real and events at 0 for
// demo_main() to fill in once the host is gone.
Summary read_summary(engine::Engine& engine, const Tally& tally) {
  Summary s;
  s.tally = tally;
  const auto& store = engine.store();
  s.coins = store.get(keys::Coin);
  s.diamonds = store.get(keys::Diamond);
  s.level_lock = store.get(keys::SortingLevelLock);
  // The sorting colour list holds entries 0 to "SortingMaterialPref".
  s.colours = store.get(keys::SortingMaterialPref) + 1;
  // The count before the increment decides on the separator: with only dino and tiger collected
  // the text is "dino, tiger" and the count 2.
  for (const auto& band : kBands)
    if (store.get(band.collected_key) == 1)
      s.characters += (s.character_count++ ? ", " : "") + std::string(band.name);
  s.simulated = engine.time().unscaled_time;
  return s;
}

void print_summary(const Summary& s, bool endless) {
  const Tally& t = s.tally;
  if (t.skipped > 0)
    std::printf("levels: %d of 30, %d skipped\n", t.levels, t.skipped);
  else
    std::printf("levels: %d of 30\n", t.levels);
  std::printf("sorting matches: %d (%d taps, %d presses)\n", t.matches, t.taps, t.presses);
  std::printf("tutorials: %d slots bought, %d power-ups used, %d gifts opened\n", t.slots_bought,
              t.power_ups_used, t.gifts_opened);
  if (t.dead_ends > 0)
    std::printf("dead ends: %d told and restarted free (%d slots bought for them)\n", t.dead_ends,
                t.dead_end_slots);
  if (endless)
    std::printf(
        "endless mode: %d matches, %d new caps, %d gifts, %d slots bought, %d deals, %d premium "
        "caps, %d full bars\n",
        t.matching_rounds, t.new_caps, t.endless_gifts, t.endless_slots, t.deals, t.premium_caps,
        t.full_bars);
  std::printf("coins: %d\n", s.coins);
  std::printf("diamonds: %d\n", s.diamonds);
  std::printf("characters: %d (%s)\n", s.character_count, s.characters.c_str());
  std::printf("SortingLevelLock: %d\n", s.level_lock);
  std::printf("caps: %d cleared, %d colours\n", t.caps_cleared, s.colours);
  std::printf("events sent: %ld\n", s.events);
  std::printf("simulated time: %.1f s\n", s.simulated);
  std::printf("real time: %.3f s (%.0fx real play)\n", s.real,
              s.real > 0 ? s.simulated / s.real : 0.0);
}

}  // namespace

int demo_main(std::vector<std::string> args) {
  std::optional<Options> asked = parse(args);
  if (!asked) return 0;
  Options options = std::move(*asked);
  // Without a --store file to keep, the whole game is a throwaway: progress, settings, log and
  // records in a temporary folder, deleted after. With one, the rest goes where the game's does.
  std::optional<TempFolder> temp;
  if (options.host.store_file.empty()) temp.emplace();
  const platform::UserDirs dirs =
      temp ? platform::UserDirs::all_in(temp->path()) : platform::UserDirs::of_this_user();
  options.host.user_dirs = dirs;
  const fs::path events_file = dirs.state / sdk::analytics::kEventFileName;
  const long events_before = count_lines(events_file);

  const auto real_start = std::chrono::steady_clock::now();
  int result = 0;
  int stopped_by = 0;
  Summary sum;
  {
    GameHost host(options.host);
    // The game's log stays in its file: the demo's own lines are what a reader wants to see.
    host.log().set_quiet(!options.host.verbose);
    DemoPlayer player(host.engine(), std::cout);
    player.set_stop_check(&GameHost::stop_requested);
    player.set_dead_ends(options.dead_ends);
    player.set_online_switch([&host](bool on) {
      host.network().set_override(on ? engine::Reachability::Lan : engine::Reachability::None);
    });
    try {
      host.start();
      player.start_up();
      player.play_sorting(0, options.skip);
      if (options.matches > 0) {
        if (options.online) host.network().set_override(engine::Reachability::Lan);
        player.play_matching(options.matches);
      }
    } catch (const DemoFailure& e) {
      std::cerr << "capsort: demo: " << e.what() << '\n';
      result = kExitFailed;
    } catch (const DemoStopped&) {
      stopped_by = GameHost::stop_signal();
    }
    host.flush();
    sum = read_summary(host.engine(), player.tally());
  }  // the host saves and closes the event file here; the stop signals are the default again
  if (stopped_by) {
    // Ended as the signal ends a program, so that the shell and a script calling us see it;
    // the temporary folder goes first.
    temp.reset();
    std::fflush(stdout);
    std::raise(stopped_by);
    return 128 + stopped_by;
  }
  sum.real = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
  sum.events = count_lines(events_file) - events_before;
  print_summary(sum, options.matches > 0);
  std::fflush(stdout);
  return result;
}

}  // namespace app::demo
