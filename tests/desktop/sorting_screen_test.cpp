// The sorting screen as the player sees it.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "desktop/desktop_rig.h"

namespace {

constexpr const char* kSorting = "3_CapsGamePlaySorting";

TEST(DesktopSortingScreen, LevelZeroShowsSlotsOneAndTwoWithTheirCaps) {
  DesktopRig rig(kSorting);
  rig.game.eng.run_for(0.5);
  rig.render();
  for (const char* name : {"Slot[1]", "Slot[2]"}) {
    engine::Object& slot = rig.game.obj(name);
    auto caps = caps_of(slot);
    ASSERT_EQ(caps.size(), 4u) << name;
    // Top cap first, the same for both slots.
    const int expected[] = {1, 1, 0, 0};
    for (std::size_t k = 0; k < caps.size(); ++k) {
      EXPECT_NEAR(caps[k]->position().x, slot.position().x, 0.01f) << name << " cap " << k;
      // Read at the cap's own position and width, so this ties the picture to the game's state
      // rather than to fixed coordinates.
      EXPECT_EQ(cap_colour_at(rig, caps[k]->position(), caps[k]->visual.width), expected[k])
          << name << " cap " << k;
    }
  }
}

// A PNG read back into rows of RGBA.
struct Picture {
  // A width and height of 0 mean that the file could not be read.
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  engine::Colour at(int x, int y) const {
    // Points outside give a default colour, so an empty picture can be asked for any pixel without
    // touching the buffer.
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    // Four bytes a pixel and no padding between rows: at width 540, pixel (10, 2) starts at byte
    // (2 * 540 + 10) * 4 = 4360.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Picture read_png(const std::filesystem::path& file) {
  Picture pic;
  png_image image{};
  // libpng's simplified reader requires the version to be set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return pic;
  // Chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
  image.format = PNG_FORMAT_RGBA;
  pic.w = static_cast<int>(image.width);
  pic.h = static_cast<int>(image.height);
  pic.rgba.resize(PNG_IMAGE_SIZE(image));
  // The row stride of 0 means tightly packed rows, as `at` expects. A failure part way discards
  // the half-read picture.
  if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) pic = {};
  return pic;
}

// Both slots start as 1, 1, 0, 0. Tapping Slot[2] and then Slot[1] joins the two pairs of colour 1
// into four, which disappear, and the last run of 3 seconds lets that finish before the
// screenshot.
TEST(DesktopSortingScreen, AScriptedMoveEndsWithBothRunsGoneInTheScreenshot) {
  auto dir =
      std::filesystem::temp_directory_path() / ("capsort_sorting_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    // The enclosing block closes the stream, so the script is fully written before the command
    // reads it.
    std::ofstream script(dir / "move.txt");
    script << "load " << kSorting << "\nrun 1\ntap Slot[2]\nrun 0.5\ntap Slot[1]\nrun 3\n";
  }
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY " CAPSORT_BINARY " play") +
                    " --store " + (dir / "p.db").string() + " --script " +
                    (dir / "move.txt").string() + " --screenshot " + (dir / "shot.png").string() +
                    " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Picture shot = read_png(dir / "shot.png");
  // Also stops the test when the PNG could not be read, since the width is then 0. The rig's
  // viewport supplies the pixel positions below, so both pictures must have the same size.
  ASSERT_EQ(shot.w, 540);

  // Where the caps stood before the move, on the same screen drawn in-process.
  DesktopRig rig(kSorting);
  rig.render();
  for (const char* name : {"Slot[1]", "Slot[2]"}) {
    auto caps = caps_of(rig.game.obj(name));
    ASSERT_EQ(caps.size(), 4u);
    for (std::size_t k = 0; k < caps.size(); ++k) {
      auto c = caps[k]->position();
      float w = caps[k]->visual.width;
      const auto& v = rig.screen->viewport();
      // Samples the face to the right of the symbol, at 0.78 of the half width: about 0.33 from
      // the centre for a cap 0.85 wide.
      auto px = shot.at(static_cast<int>(v.to_px_x(c.x + w / 2 * 0.78f)),
                        static_cast<int>(v.to_px_y(c.y - 0.02f)));
      int shown = rig.nearest_colour(px);
      // The two upper places may now show anything but colour 1; the two lower ones must still
      // show colour 0.
      if (k < 2)
        EXPECT_NE(shown, 1) << name << ": the blue run is still there at cap " << k;
      else
        EXPECT_EQ(shown, 0) << name << ": the red caps stay, cap " << k;
    }
  }
  // A failed assertion returns earlier, which leaves the script and the screenshot in place for a
  // look.
  std::filesystem::remove_all(dir);
}

}  // namespace
