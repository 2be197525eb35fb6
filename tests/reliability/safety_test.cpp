// Safety promises: addresses come only from data and only as http or https, the files the game
// writes are readable by the user only, and no secret of the data reaches a log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/fakes.h"
#include "reliability/child_process.h"
#include "reliability/data_mutations.h"
#include "reliability/random_player.h"
#include "scenes/scene_list.h"
#include "support/test_game.h"

namespace reliability {
namespace {

// Counted in calls of act(), and spent anew in each scene on a fresh game.
constexpr int kActionsPerScene = 400;

std::string lower(std::string s) {
  // Through unsigned char because tolower is undefined for negative values, which a plain char can
  // hold for bytes outside ASCII.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every text of the shipped data, with the name of the field that holds it.
std::vector<std::pair<std::string, std::string>> data_texts() {
  std::vector<std::pair<std::string, std::string>> out;
  const auto dir = scenes::default_data_dir();
  for (const auto& file : data_files(dir)) {
    // A std::function, so that the lambda can call itself by name. Only the innermost key is kept:
    // probe_address in analytics.json comes out as "analytics.json:probe_address", however deep it
    // lies.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& j, const std::string& field) {
          if (j.is_string()) out.emplace_back(file + ":" + field, j.get<std::string>());
          if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) walk(*it, it.key());
          // List entries have no key of their own, so they take the list's, and a list of links is
          // still judged by its name.
          if (j.is_array())
            for (const auto& e : j) walk(e, field);
        };
    walk(nlohmann::json::parse(read_text(dir / file)), "");
  }
  return out;
}

// Name or text is enough. A field named like an address is picked even when its text is malformed
// or empty, so the scheme test below fails on it instead of passing it by.
bool looks_like_address(const std::string& field, const std::string& text) {
  std::string f = lower(field);
  bool address_field = f.find("link") != std::string::npos || f.find("url") != std::string::npos ||
                       f.find("address") != std::string::npos ||
                       f.find("page") != std::string::npos;
  return address_field || text.find("://") != std::string::npos ||
         lower(text).rfind("www.", 0) == 0;
}

std::set<std::string> data_addresses() {
  std::set<std::string> out;
  for (const auto& [field, text] : data_texts())
    if (looks_like_address(field, text)) out.insert(text);
  return out;
}

TEST(SafetyTest, EveryAddressInTheDataIsHttpOrHttps) {
  int seen = 0;
  for (const auto& [field, text] : data_texts()) {
    if (!looks_like_address(field, text)) continue;
    ++seen;
    EXPECT_TRUE(engine::is_web_address(text)) << field << ": " << text;
    EXPECT_TRUE(text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) << text;
  }
  // Without this the test would pass on data where no address was recognised.
  EXPECT_GT(seen, 0);
}

// Whatever the player presses, the browser only ever gets an address of the data.
TEST(SafetyTest, PlayOpensOnlyAddressesOfTheData) {
  const auto allowed = data_addresses();
  // Serves only to list the scenes; each one is then played in a game of its own.
  TestGame names;
  for (const auto& [index, scene] : names.eng.scenes().list()) {
    SCOPED_TRACE(scene);
    TestGame game(static_cast<std::uint64_t>(index) + 11);
    game.load(scene);
    // The zero weight is load_scene: the player makes no jumps of its own, so the actions go to
    // taps, presses and waits of at most 30 frames. Seeds come from the scene's index, so a
    // failure can be replayed.
    RandomPlayer player(game.eng, static_cast<std::uint64_t>(index) + 11,
                        PlayerWeights{30, 60, 10, 0, 30});
    for (int i = 0; i < kActionsPerScene; ++i) player.act();
    // Whole texts are compared, so an address extended with a query would fail.
    for (const auto& url : game.urls.opened) EXPECT_TRUE(allowed.count(url)) << url;
  }
}

std::vector<std::string> scene_names() {
  TestGame game;
  std::vector<std::string> out;
  for (const auto& [index, name] : game.eng.scenes().list()) out.push_back(name);
  return out;
}

// A session through every scene on a fresh folder: what it leaves there.
struct Session {
  ScratchDir dir;
  // Declared after dir because its initializer uses it. Nothing here creates the folder, so its
  // mode is the game's doing.
  std::filesystem::path folder = dir / "saves";
  Outcome outcome;
  Session() {
    std::string script;
    for (const auto& scene : scene_names()) script += "load " + scene + "\nrun 6\n";
    script += "quit\n";
    // The XDG variables keep the config, state and cache files inside the scratch folder, away
    // from the user's own. A run that outlasts the limit is killed and leaves exit_code at -1,
    // which the tests' first assertion catches.
    outcome = run_program(
        {"/usr/bin/env", "XDG_CONFIG_HOME=" + (dir / "config").string(),
         "XDG_STATE_HOME=" + (dir / "state").string(), "XDG_CACHE_HOME=" + (dir / "cache").string(),
         CAPSORT_BINARY, "console", "--store", (folder / "progress.db").string()},
        script, dir.path(), std::chrono::seconds(60));
  }
};

TEST(SafetyTest, FilesTheGameWritesAreReadableByTheUserOnly) {
  Session s;
  ASSERT_EQ(s.outcome.exit_code, 0) << s.outcome.err;
  auto mode = [](const std::filesystem::path& p) {
    return static_cast<unsigned>(std::filesystem::status(p).permissions()) & 0777u;
  };
  std::set<std::string> names;
  for (const auto& folder :
       {s.folder, s.dir / "config/capsort", s.dir / "state/capsort", s.dir / "cache/capsort"}) {
    EXPECT_EQ(mode(folder), 0700u) << folder;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      names.insert(e.path().filename().string());
      // Masks the group and other bits: 0600 gives 0, 0644 gives 044 and fails.
      EXPECT_EQ(mode(e.path()) & 077u, 0u) << e.path() << " is open to others";
    }
  }
  EXPECT_TRUE(names.count("progress.db"));
  EXPECT_TRUE(names.count("capsort.log")) << "the log of a first run";
  EXPECT_FALSE(std::filesystem::exists(s.folder / "capsort.log")) << "beside the progress file";
}

// Fields whose values must stay out of every log line.
bool secret_field(const std::string& field) {
  std::string f = lower(field);
  for (const char* word : {"secret", "token", "password", "apikey", "api_key", "hashed"})
    if (f.find(word) != std::string::npos) return true;
  return false;
}

TEST(SafetyTest, NoSecretOfTheDataReachesALog) {
  Session s;
  ASSERT_EQ(s.outcome.exit_code, 0) << s.outcome.err;
  std::string logs = s.outcome.out + s.outcome.err;
  for (const auto& e : std::filesystem::directory_iterator(s.folder))
    if (e.path().extension() == ".log" || e.path().extension() == ".jsonl")
      logs += read_text(e.path());
  for (const auto& [field, text] : data_texts()) {
    // Very short texts could turn up in a log by chance, and an empty one is found in every
    // string.
    if (!secret_field(field) || text.size() < 6) continue;
    EXPECT_EQ(logs.find(text), std::string::npos) << field << " appears in a log";
  }
}

}  // namespace
}  // namespace reliability
