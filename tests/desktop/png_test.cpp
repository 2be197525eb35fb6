/*
 * Checks the PNG writer on pictures rendered off-screen: the file's signature and size, its
 * permissions, and the error when the directory does not exist. Each test renders its rig before
 * handing the canvas surface to write_png. Successful writes land in a directory named after the
 * process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/desktop/png_file.h"
#include "desktop/desktop_rig.h"

namespace {

// The directory is shared by the tests of one process, so each test needs a file name of its own.
std::filesystem::path scratch(const std::string& name) {
  auto dir =
      std::filesystem::temp_directory_path() / ("capsort_desktop_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(DesktopPng, WritesAPngOfThePicture) {
  DesktopRig rig([](engine::Scene& s) {
    make_slot(s, "SlotA", {-2, 0, 0}, {1, 1, 0, 0});
    make_slot(s, "SlotB", {0, 0, 0}, {2, 3, 4, 5});
    make_slot(s, "SlotC", {2, 0, 0}, {6, 7, 8, 9});
  });
  rig.render();
  auto file = scratch("picture.png");
  std::string error;
  ASSERT_TRUE(desktop::write_png(rig.canvas.surface(), file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // The length is given because the eight bytes read have no terminator.
  EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

// The umask of a shell that shares everything, and a stale part file that anyone may write: the
// picture still comes out readable by all and writable by its owner alone.
TEST(DesktopPng, ThePictureIsNeverWritableByOthersWhateverTheUmask) {
  DesktopRig rig([](engine::Scene& s) { make_slot(s, "SlotA", {0, 0, 0}, {1, 2}); });
  rig.render();
  auto file = scratch("shared.png");
  auto part = file.string() + ".part";
  // The temporary stream closes at the end of this statement, so the file exists for chmod, which
  // sets the mode regardless of the umask.
  std::ofstream(part) << "stale";
  ASSERT_EQ(chmod(part.c_str(), 0666), 0);
  // The umask belongs to the whole process, so it is put back before an assertion can leave the
  // test.
  mode_t saved = umask(0);
  std::string error;
  bool written = desktop::write_png(rig.canvas.surface(), file, error);
  umask(saved);
  ASSERT_TRUE(written) << error;
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask 07777 also takes in the setuid, setgid and sticky bits, so none of them may be set.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(DesktopPng, AnUnwritablePlaceFailsWithOneLineAndLeavesNothing) {
  DesktopRig rig([](engine::Scene&) {});
  rig.render();
  std::string error;
  auto file = std::filesystem::path("/nonexistent-dir/shot.png");
  EXPECT_FALSE(desktop::write_png(rig.canvas.surface(), file, error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
