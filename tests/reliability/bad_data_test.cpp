// Start-up on damaged copies of the shipped data: it refuses a bad file with one line naming
// the file and the field, or starts and plays on; it never crashes or hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

#include "app/console/checked_data.h"
#include "app/console/game_host.h"
#include "engine/data.h"
#include "engine/engine.h"
#include "reliability/child_process.h"
#include "reliability/data_mutations.h"
#include "reliability/random_player.h"
#include "scenes/scene_list.h"
#include "support/test_game.h"
#include "view/settings.h"

namespace reliability {
namespace {

// On a copy that start-up accepted, each scene gets a few random actions.
constexpr int kPlayActions = 6;
constexpr int kPlayWaitFrames = 30;
constexpr std::size_t kEntriesPerList = 1;  // of a list's entries, these and the last are damaged
constexpr std::size_t kBinarySample = 6;    // mutations per file also tried on the real program
constexpr auto kProgramLimit = std::chrono::seconds(30);

const std::filesystem::path& shipped_data() {
  static const std::filesystem::path dir = scenes::default_data_dir();
  return dir;
}

// The program's start-up on `dir`, as far as reading and checking its data goes: the window's
// settings, then what every front end reads.
void start_up(const std::filesystem::path& dir) {
  app::checked(view::Settings::load(dir));
  ScratchDir files(ScratchFolder::Place::kMemory);
  app::HostOptions options;
  options.data_dir = dir;
  options.store_file = files / "progress.db";
  app::GameHost host(options);
}

// Fields a file may leave out on purpose, each with what taking it away means.
struct Optional {
  const char* file;
  const char* field;
};
constexpr Optional kOptionalFields[] = {
    {"menu.json", "level_scroll.above"},  // no position for a level past the last row
};

bool optional_field(const Mutation& m) {
  for (const auto& o : kOptionalFields)
    if (m.file == o.file && m.field == o.field) return true;
  return false;
}

// Must start-up refuse this copy?
bool refusal_due(const Mutation& m) {
  return must_refuse(m.fault) && !(m.fault == Fault::kMissingField && optional_field(m));
}

// "colours.7.rgb.2" -> "colours.#.rgb.#": the entries of a list share their checks.
std::string field_pattern(const std::string& field) {
  std::string out;
  std::size_t i = 0;
  while (i < field.size()) {
    if (std::isdigit(static_cast<unsigned char>(field[i])) && (i == 0 || field[i - 1] == '.')) {
      out += '#';
      while (i < field.size() && field[i] != '.') ++i;
    } else {
      out += field[i++];
    }
  }
  return out;
}

// Every mutation of every file, but of the entries of a list only the first and the last:
// they share their checks, and each start-up costs a whole game host.
std::vector<Mutation> all_mutations() {
  std::vector<Mutation> all;
  for (const auto& file : data_files(shipped_data())) {
    auto some = mutations_of(shipped_data(), file);
    std::map<std::string, std::vector<std::size_t>> by_pattern;
    for (std::size_t i = 0; i < some.size(); ++i)
      by_pattern[field_pattern(some[i].field) + "|" + some[i].what].push_back(i);
    std::vector<bool> keep(some.size(), false);
    for (const auto& [pattern, at] : by_pattern) {
      for (std::size_t k = 0; k < at.size() && k < kEntriesPerList; ++k) keep[at[k]] = true;
      keep[at.back()] = true;
    }
    for (std::size_t i = 0; i < some.size(); ++i)
      if (keep[i]) all.push_back(std::move(some[i]));
  }
  return all;
}

std::string describe(const Mutation& m) {
  return m.file + (m.field.empty() ? "" : " \"" + m.field + "\"") + ": " + m.what;
}

// The refusal of a bad file: one line that names the file, and the field where there is one.
void expect_refusal_names_it(const Mutation& m, const std::string& message) {
  EXPECT_EQ(message.find('\n'), std::string::npos) << describe(m) << "\n" << message;
  EXPECT_NE(message.find(m.file), std::string::npos) << describe(m) << ": " << message;
  if (!m.field.empty() && must_refuse(m.fault)) {
    EXPECT_TRUE(names_field(named_field(message), m.field)) << describe(m) << ": " << message;
  }
}

TEST(BadDataTest, ShippedDataStartsAndEveryFileHasMutations) {
  EXPECT_NO_THROW(start_up(shipped_data()));
  auto files = data_files(shipped_data());
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) EXPECT_GT(mutations_of(shipped_data(), f).size(), 5u) << f;
}

// Every mutation of every file, in process: refused with a line naming file and field, or
// accepted and then played on without a crash (the sanitizer builds see any bad read).
TEST(BadDataTest, StartUpRefusesOrPlaysOnEveryDamagedFile) {
  ScratchDir scratch(ScratchFolder::Place::kMemory);
  std::map<Fault, int> refused, accepted;
  std::uint64_t seed = 1;
  for (const Mutation& m : all_mutations()) {
    auto dir = scratch / "data";
    std::filesystem::remove_all(dir);
    write_mutated_copy(shipped_data(), m, dir);
    try {
      start_up(dir);
    } catch (const engine::DataError& e) {
      ++refused[m.fault];
      expect_refusal_names_it(m, e.what());
      continue;
    }
    ++accepted[m.fault];
    EXPECT_FALSE(refusal_due(m)) << describe(m) << ": accepted";
    if (refusal_due(m)) continue;
    SCOPED_TRACE(describe(m));
    TestGame game(seed, TestGame::Setup{nullptr, dir});
    RandomPlayer player(game.eng, seed++, PlayerWeights{50, 40, 10, 0, kPlayWaitFrames});
    for (const auto& [index, name] : game.eng.scenes().list()) {
      game.load(name);
      for (int i = 0; i < kPlayActions; ++i) player.act();
    }
  }
  for (Fault f : {Fault::kMissingField, Fault::kWrongType, Fault::kShortList, Fault::kOddValue,
                  Fault::kBrokenJson}) {
    if (must_refuse(f)) {
      EXPECT_GT(refused[f], 0) << to_string(f);
    }
    testing::Test::RecordProperty(to_string(f), std::to_string(refused[f]) + " refused, " +
                                                    std::to_string(accepted[f]) + " accepted");
  }
}

// A sample on the real program: a refusal is exit code 2 with one line on standard error.
class BadDataProgramTest : public testing::TestWithParam<Mutation> {};

TEST_P(BadDataProgramTest, RefusesWithOneLineAndExitCodeTwoOrPlays) {
  const Mutation& m = GetParam();
  ScratchDir scratch;
  write_mutated_copy(shipped_data(), m, scratch / "data");
  // The off-screen window reads every file the game has, its own included.
  Outcome o = run_program(
      {CAPSORT_BINARY, "play", "--screenshot", (scratch / "shot.png").string(), "--frames", "30",
       "--data", (scratch / "data").string(), "--store", (scratch / "progress.db").string()},
      "", scratch.path(), kProgramLimit);
  ASSERT_FALSE(o.timed_out) << describe(m);
  ASSERT_EQ(o.signal, 0) << describe(m) << ": killed by signal " << o.signal << "\n" << o.err;
  if (o.exit_code == 2) {
    std::string line = o.err;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    expect_refusal_names_it(m, line);
    EXPECT_EQ(o.out, "") << describe(m);
  } else {
    EXPECT_EQ(o.exit_code, 0) << describe(m) << "\n" << o.err;
    EXPECT_FALSE(refusal_due(m)) << describe(m) << ": accepted";
  }
}

// What no check of a value's type catches: a folder or a pipe in place of a data file (a pipe
// used to hang start-up), a file far past any size game data takes, a leave panel naming no scene
// (its panel stayed up for good), positions finite as JSON but infinite in single precision. The
// real program refuses each with one line naming the file, and the field where there is one, and
// exit code 2.
TEST(BadDataProgramTest, OddFilesAndValuesAreRefusedWithOneLineNamingThem) {
  using Damage = std::function<void(const std::filesystem::path& dir)>;
  auto set_field = [](const char* file, const char* pointer, nlohmann::json value) -> Damage {
    return [=](const std::filesystem::path& dir) {
      auto root = nlohmann::json::parse(read_text(dir / file));
      root[nlohmann::json::json_pointer(pointer)] = value;
      write_text(dir / file, root.dump(1));
    };
  };
  struct Case {
    const char* file;
    const char* field;  // empty: the file itself is at fault
    Damage damage;
  };
  const Case cases[] = {
      {"menu.json", "",
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir / "menu.json");
         std::filesystem::create_directory(dir / "menu.json");
       }},
      {"ads.json", "",
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir / "ads.json");
         ASSERT_EQ(mkfifo((dir / "ads.json").c_str(), 0600), 0);
       }},
      {"sorting.json", "LoadingScene", set_field("sorting.json", "/LoadingScene", "Nowhere")},
      {"sorting.json", "CapDistance.0", set_field("sorting.json", "/CapDistance/0", 1e308)},
      {"matching.json", "StartPos.3.1", set_field("matching.json", "/StartPos/3/1", -1e308)},
      // A colour table grown to megabytes (once half a minute and 1.4 GB before it was refused).
      {"colours.json", "",
       [](const std::filesystem::path& dir) {
         auto root = nlohmann::json::parse(read_text(dir / "colours.json"));
         nlohmann::json& list = root["colours"];
         const nlohmann::json colour = list.at(0);
         const std::size_t copies = (std::size_t{3} << 20) / (colour.dump().size() + 1);
         for (std::size_t i = 0; i < copies; ++i) list.push_back(colour);
         write_text(dir / "colours.json", root.dump());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field);
    ScratchDir scratch;
    std::filesystem::copy(shipped_data(), scratch / "data",
                          std::filesystem::copy_options::recursive);
    c.damage(scratch / "data");
    Outcome o =
        run_program({CAPSORT_BINARY, "console", "--network", "none", "--data",
                     (scratch / "data").string(), "--store", (scratch / "progress.db").string()},
                    "quit\n", scratch.path(), kProgramLimit);
    ASSERT_FALSE(o.timed_out);
    EXPECT_EQ(o.exit_code, 2) << o.err;
    EXPECT_EQ(o.out, "");
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
    EXPECT_NE(o.err.find(c.file), std::string::npos) << o.err;
    if (*c.field) {
      EXPECT_EQ(named_field(o.err), c.field) << o.err;
    }
  }
}

// Per file: its broken texts, a removed field, a wrong type, and a seeded pick of the rest.
std::vector<Mutation> program_sample() {
  std::vector<Mutation> out;
  std::mt19937 random(7);
  for (const auto& file : data_files(shipped_data())) {
    auto all = mutations_of(shipped_data(), file);
    std::vector<Mutation> rest;
    bool missing = false, wrong = false;
    for (auto& m : all) {
      bool first_missing = m.fault == Fault::kMissingField && !missing;
      bool first_wrong = m.fault == Fault::kWrongType && !wrong;
      if (m.fault == Fault::kBrokenJson || first_missing || first_wrong) {
        missing |= first_missing;
        wrong |= first_wrong;
        out.push_back(std::move(m));
      } else {
        rest.push_back(std::move(m));
      }
    }
    std::shuffle(rest.begin(), rest.end(), random);
    for (std::size_t i = 0; i < rest.size() && i < kBinarySample; ++i)
      out.push_back(std::move(rest[i]));
  }
  return out;
}

std::string test_name(const testing::TestParamInfo<Mutation>& info) {
  std::string name = std::to_string(info.index) + "_" + describe(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sample, BadDataProgramTest, testing::ValuesIn(program_sample()),
                         test_name);

}  // namespace
}  // namespace reliability
