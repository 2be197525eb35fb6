/*
 * Checks where the program's four folders land and how files from the older layout reach them. A
 * map stands in for the process environment, so the tests neither read nor change real variables.
 * One test varies the XDG variables one at a time, another makes the folders and reads their
 * modes, and the rest run the move inside a temporary folder. There the data folder is both the
 * home of the progress file and the old place of the others, so it must exist before the old files
 * are written.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform_test::mode_of;
using platform_test::read_file;
using platform_test::TempDir;
using platform_test::write_file;

using Environment = std::map<std::string, std::string>;

// The lookup returns null for a missing name and a pointer to "" for one set to nothing, so unset
// and empty stay distinct. The pointers lead into `env`, which must outlive the call.
UserDirs dirs_in(const Environment& env) {
  return UserDirs::from_environment([&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(UserDirsTest, EachFolderFollowsItsVariableElseItsDefaultUnderHome) {
  const Environment all = {{"HOME", "/home/p"},
                           {"XDG_CONFIG_HOME", "/x/config"},
                           {"XDG_STATE_HOME", "/x/state"},
                           {"XDG_CACHE_HOME", "/x/cache"},
                           {"XDG_DATA_HOME", "/x/data"}};
  const UserDirs defaults{"/home/p/.config/capsort", "/home/p/.local/state/capsort",
                          "/home/p/.cache/capsort", "/home/p/.local/share/capsort"};
  const UserDirs given{"/x/config/capsort", "/x/state/capsort", "/x/cache/capsort",
                       "/x/data/capsort"};
  struct Case {
    const char* what;
    const char* value;  // null: unset
    bool taken;
  };
  // "keep" is a marker, not a path: it leaves the /x/... value from `all` in place. The other rows
  // must all fall back to the default.
  const Case cases[] = {
      {"set", "keep", true},
      {"unset", nullptr, false},
      {"empty", "", false},
      {"relative (invalid)", "relative/dir", false},
  };
  const std::pair<const char*, fs::path UserDirs::*> variables[] = {
      {"XDG_CONFIG_HOME", &UserDirs::config},
      {"XDG_STATE_HOME", &UserDirs::state},
      {"XDG_CACHE_HOME", &UserDirs::cache},
      {"XDG_DATA_HOME", &UserDirs::data},
  };
  for (const auto& [variable, dir] : variables) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(variable) + " " + c.what);
      Environment env = all;
      if (!c.value)
        env.erase(variable);
      else if (std::string(c.value) != "keep")
        env[variable] = c.value;
      const UserDirs got = dirs_in(env);
      // With XDG_STATE_HOME set to "relative/dir", `state` must be /home/p/.local/state/capsort;
      // left alone it is /x/state/capsort.
      EXPECT_EQ(got.*dir, c.taken ? given.*dir : defaults.*dir);
      // The other folders are not moved by this one.
      for (const auto& [other, other_dir] : variables) {
        if (other_dir == dir) continue;
        EXPECT_EQ(got.*other_dir, given.*other_dir) << other;
      }
    }
  }
  EXPECT_EQ(dirs_in(all).settings_file(), "/x/config/capsort/settings.json");
  EXPECT_EQ(dirs_in(all).font_memo(), "/x/cache/capsort/font.txt");
  EXPECT_EQ(dirs_in(all).store_file(), "/x/data/capsort/progress.db");
}

TEST(UserDirsTest, FoldersAreMadeReadableByTheUserOnly) {
  TempDir dir;
  // HOME alone is set, so all four folders come from the defaults, below a home that does not
  // exist yet.
  const UserDirs dirs = dirs_in({{"HOME", (dir / "home").string()}});
  std::error_code error;
  ASSERT_TRUE(make_user_dirs(dirs, error)) << error.message();
  for (const fs::path& made : {dirs.config, dirs.state, dirs.cache, dirs.data}) {
    EXPECT_TRUE(fs::is_directory(made)) << made;
    EXPECT_EQ(mode_of(made), 0700u) << made;
  }
}

// The files older versions kept beside the progress, and where each must end up.
struct OldFile {
  const char* name;
  fs::path UserDirs::*dir;
};
// The progress file is missing here because its place is still the data folder.
constexpr OldFile kOldFiles[] = {
    {"settings.json", &UserDirs::config},    {"capsort.log", &UserDirs::state},
    {"capsort.log.1", &UserDirs::state},     {"analytics.jsonl", &UserDirs::state},
    {"analytics.jsonl.1", &UserDirs::state}, {"font.txt", &UserDirs::cache},
};

TEST(UserDirsTest, FilesInTheOldPlaceMoveOverOnceAndNothingIsLost) {
  TempDir dir;
  const UserDirs dirs = dirs_in({{"HOME", (dir / "home").string()}});
  std::error_code error;
  ASSERT_TRUE(make_user_dirs(dirs, error)) << error.message();
  write_file(dirs.store_file(), "progress");
  // Each file holds its own name, so a file moved to the wrong name would show.
  for (const OldFile& f : kOldFiles) write_file(dirs.data / f.name, std::string("old ") + f.name);
  // One file is already in its new place (a newer version ran before): it stays, and so does
  // the old one, for the player to look at.
  write_file(dirs.config / "settings.json", "new settings");

  const auto report = move_old_files(dirs);
  // One line for each old file, the settings.json that stays behind included.
  EXPECT_EQ(report.size(), std::size(kOldFiles));
  for (const OldFile& f : kOldFiles) {
    SCOPED_TRACE(f.name);
    const fs::path moved = dirs.*f.dir / f.name;
    if (std::string(f.name) == "settings.json") {
      EXPECT_EQ(read_file(moved), "new settings");
      EXPECT_EQ(read_file(dirs.data / f.name), "old settings.json");
    } else {
      EXPECT_EQ(read_file(moved), std::string("old ") + f.name);
      EXPECT_FALSE(fs::exists(dirs.data / f.name));
    }
  }
  EXPECT_EQ(read_file(dirs.store_file()), "progress");

  // A second start finds nothing more to move and changes nothing.
  const auto again = move_old_files(dirs);
  // The five moved files are gone from the old place, so just the settings.json conflict is
  // reported again.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].find("settings.json is left where it is"), std::string::npos) << again[0];
  EXPECT_EQ(read_file(dirs.state / "capsort.log"), "old capsort.log");
}

TEST(UserDirsTest, OneFolderForAllMovesNothing) {
  TempDir dir;
  // Old and new place are the same folder here, so settings.json must not be reported as a
  // conflict with itself.
  const UserDirs dirs = UserDirs::all_in(dir.path());
  write_file(dir / "settings.json", "kept");
  EXPECT_TRUE(move_old_files(dirs).empty());
  EXPECT_EQ(read_file(dirs.settings_file()), "kept");
  EXPECT_EQ(dirs.store_file(), dir / "progress.db");
}

}  // namespace
}  // namespace platform
