// The files the game writes besides the progress, with a symbolic link planted where one of them
// goes (another user's trick, or a stale link): the game never writes through it, and what it
// makes itself is the player's alone, whatever the umask it was started with.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/capsort_process.h"

namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777u : 0u;
}

// The umask the game starts with: none at all, so that only the game's own modes count.
class NoUmask {
 public:
  NoUmask() : old_(::umask(0)) {}
  ~NoUmask() { ::umask(old_); }
  NoUmask(const NoUmask&) = delete;
  NoUmask& operator=(const NoUmask&) = delete;

 private:
  mode_t old_;
};

struct Planted {
  const char* name;
  std::filesystem::path (*where)(const ScratchDir& dir);  // where the link is planted
};

class PlantedLinkTest : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedLinkTest, IsNotWrittenThroughAndTheGamesOwnFilesArePrivate) {
  ScratchDir dir;
  const auto target = dir / "precious.txt";
  { std::ofstream(target) << "precious\n"; }
  const auto planted = GetParam().where(dir);
  std::filesystem::create_directories(planted.parent_path());
  std::filesystem::create_symlink(target, planted);
  ProcessResult r;
  {
    NoUmask none;
    // Events for the event file, a setting changed for the settings file, a log line anyway.
    r = run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none"},
                    "load 0_MainMenu\npress SettingBtn\npress MusicOn\nquit\n", dir);
  }
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(read(target), "precious\n") << "written through " << planted;
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  for (const auto& own : {dir / "progress.db", config_file(dir, "settings.json"),
                          state_file(dir, "analytics.jsonl"), state_file(dir, "capsort.log")}) {
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(own))) {
      EXPECT_EQ(mode_of(own), 0600u) << own;
    }
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(config_file(dir, "settings.json"))));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedLinkTest,
    ::testing::Values(
        Planted{"TheLog", [](const ScratchDir& d) { return state_file(d, "capsort.log"); }},
        Planted{"TheEventFile",
                [](const ScratchDir& d) { return state_file(d, "analytics.jsonl"); }},
        Planted{"TheSettingsTempFile",
                [](const ScratchDir& d) { return config_file(d, "settings.json.tmp"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
