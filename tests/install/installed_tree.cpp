/*
 * Stages an install of the build folder, moves the result to a new place, and runs the program
 * from there with the caller's own settings shut out.
 */
#include "install/installed_tree.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

InstalledTree::InstalledTree() {
  const fs::path stage = scratch_ / "stage";
  auto r = run_command("DESTDIR=" + quoted(stage) + " " + quoted(CMAKE_COMMAND) + " --install " +
                       quoted(CAPSORT_BUILD_DIR) + " --prefix /usr");
  EXPECT_EQ(r.code, 0) << r.output;
  prefix_ = scratch_ / "moved";
  std::error_code error;
  // Both paths lie in the scratch folder, and the error code turns a failed move into a test
  // failure instead of an exception.
  fs::rename(stage / "usr", prefix_, error);
  EXPECT_FALSE(error) << error.message();
  fs::create_directories(scratch_ / "home");
}

CommandResult InstalledTree::capsort(const std::string& args) const {
  // Changing folder first makes relative paths in args resolve inside the scratch folder.
  return run_command("cd " + quoted(scratch()) +
                     " && env -u CAPSORT_DATA -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
                     " HOME=" +
                     quoted(scratch() / "home") +
                     " XDG_DATA_HOME=" + quoted(scratch() / "home/data") +
                     " XDG_CONFIG_HOME=" + quoted(scratch() / "home/config") +
                     " XDG_STATE_HOME=" + quoted(scratch() / "home/state") +
                     " XDG_CACHE_HOME=" + quoted(scratch() / "home/cache") + " " +
                     quoted(prefix_ / "bin/capsort") + " " + args);
}
