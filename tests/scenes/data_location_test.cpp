// Where the game looks for its data when no --data is given.
#include "scenes/data_location.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "scenes/scene_list.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataLocation, InstalledDataBesideTheProgramElseTheSourceTreeOnlyForTheBuildTree) {
  ScratchFolder dir;
  const fs::path root = fs::canonical(dir.path());
  fs::create_directories(root / "usr/share/capsort");
  fs::create_directories(root / "build/bin/share/capsort");  // a prefix installed in the build tree
  fs::create_directories(root / "src/data");
  const scenes::DataPlaces places{"../share/capsort", root / "build", root / "src/data"};
  struct Case {
    const char* what;
    fs::path program, expected;
  };
  const Case cases[] = {
      {"installed", root / "usr/bin/capsort", root / "usr/share/capsort"},
      {"in the build tree", root / "build/capsort", root / "src/data"},
      {"a test program deeper in the build tree", root / "build/tests/test_x", root / "src/data"},
      {"installed inside the build tree", root / "build/bin/bin/capsort",
       root / "build/bin/share/capsort"},
      // Outside the build tree the source data is never a fallback: the missing installed folder
      // is what the error will name.
      {"moved without its data", root / "moved/bin/capsort", root / "moved/share/capsort"},
      {"beside the build tree's name", root / "build-other/capsort",
       root / "build-other/../share/capsort"},
      {"unknown program", fs::path(), root / "src/data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(scenes::shipped_data_dir(c.program, places), c.expected.lexically_normal());
  }
}

TEST(DataLocation, TheEnvironmentNamesTheFolderFirst) {
  ASSERT_EQ(setenv("CAPSORT_DATA", "/somewhere/data", 1), 0);
  EXPECT_EQ(scenes::default_data_dir(), fs::path("/somewhere/data"));
  ASSERT_EQ(unsetenv("CAPSORT_DATA"), 0);
  // This test program runs from the build tree, so it reads the source tree's data.
  EXPECT_EQ(scenes::default_data_dir(), fs::path(CAPSORT_SOURCE_DIR) / "data");
}

}  // namespace
