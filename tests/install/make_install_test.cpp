// `make install` as a player types it, often through sudo: it installs what the build left,
// stripped, and writes nothing in the build folder that its owner could not write again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "support/scratch_dir.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

// What a configure or a build run would change.
std::map<std::string, fs::file_time_type> build_stamps(const fs::path& build) {
  std::map<std::string, fs::file_time_type> stamps;
  for (const char* name : {"CMakeCache.txt", "build.ninja", "capsort"})
    stamps[name] = fs::last_write_time(build / name);
  return stamps;
}

// Files under `dir` whose owner is not the folder's own.
std::vector<std::string> foreign_owned(const fs::path& dir) {
  struct stat top {};
  if (::lstat(dir.c_str(), &top) != 0) return {"(cannot stat " + dir.string() + ")"};
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator
           it(dir, fs::directory_options::skip_permission_denied, error),
       end;
       it != end; it.increment(error)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && st.st_uid != top.st_uid)
      found.push_back(it->path().string());
  }
  return found;
}

TEST(MakeInstall, RunsOnlyTheInstallStepAndInstallsTheProgramStripped) {
  ScratchFolder dir;
  const fs::path build = CAPSORT_BUILD_DIR;
  const fs::path prefix = dir / "prefix";
  const auto before = build_stamps(build);

  auto made = run_command("make -s -C " + quoted(CAPSORT_SOURCE_DIR) +
                          " install BUILD_DIR=" + quoted(build) + " PREFIX=" + quoted(prefix));
  ASSERT_EQ(made.code, 0) << made.output;
  EXPECT_EQ(build_stamps(build), before) << "make install configured or built again";
  EXPECT_EQ(foreign_owned(build), std::vector<std::string>{});

  const fs::path program = prefix / "bin/capsort";
  auto sections = run_command("readelf -S --wide " + quoted(program));
  ASSERT_EQ(sections.code, 0) << sections.output;
  for (const char* section : {".symtab", ".debug_info", ".debug_line"})
    EXPECT_EQ(sections.output.find(section), std::string::npos) << section << " left in";
  auto version = run_command(quoted(program) + " --version");
  EXPECT_EQ(version.code, 0) << version.output;
}

// Before anything was built there is nothing to install, and it says so instead of building.
TEST(MakeInstall, WithNothingBuiltSaysSoAndBuildsNothing) {
  ScratchFolder dir;
  auto made = run_command("make -s -C " + quoted(CAPSORT_SOURCE_DIR) + " install BUILD_DIR=" +
                          quoted(dir / "build") + " PREFIX=" + quoted(dir / "prefix"));
  EXPECT_EQ(made.code, 2) << made.output;
  EXPECT_NE(made.output.find("capsort: nothing built in "), std::string::npos) << made.output;
  EXPECT_FALSE(fs::exists(dir / "build"));
  EXPECT_FALSE(fs::exists(dir / "prefix"));
}

}  // namespace
