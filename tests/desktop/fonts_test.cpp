// The font is asked of fontconfig once and remembered beside the progress: later starts take the
// remembered file while it is there and the family asked for is the same.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/desktop/fonts.h"
#include "platform/temp_dir.h"

namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

TEST(DesktopFonts, TheFontFoundIsRememberedAndTakenWhileItIsThere) {
  platform_test::TempDir dir;
  const auto memo = dir / "font.txt";
  const auto asked = desktop::find_font("DejaVu Sans");
  ASSERT_FALSE(asked.empty()) << "no DejaVu Sans (fonts-dejavu-core)";
  EXPECT_EQ(desktop::find_font("DejaVu Sans", memo), asked);
  EXPECT_EQ(read(memo), "DejaVu Sans\n" + asked.string() + "\n");

  // A remembered file is taken as it is: fontconfig is not asked (it would say another file).
  const auto other = dir / "other.ttf";
  write(other, "not really a font");
  write(memo, "DejaVu Sans\n" + other.string() + "\n");
  EXPECT_EQ(desktop::find_font("DejaVu Sans", memo), other);

  const struct {
    const char* what;
    std::string memo;
  } stale[] = {
      {"a remembered file that is gone", "DejaVu Sans\n" + (dir / "gone.ttf").string() + "\n"},
      {"another family remembered", "Liberation Serif\n" + other.string() + "\n"},
      {"half a memo", "DejaVu Sans\n"},
      {"an empty memo", ""},
  };
  for (const auto& c : stale) {
    write(memo, c.memo);
    EXPECT_EQ(desktop::find_font("DejaVu Sans", memo), asked) << c.what;
    EXPECT_EQ(read(memo), "DejaVu Sans\n" + asked.string() + "\n") << c.what;
  }
}

TEST(DesktopFonts, AFolderThatCannotBeWrittenOnlyLosesTheMemo) {
  const auto asked = desktop::find_font("DejaVu Sans");
  EXPECT_EQ(desktop::find_font("DejaVu Sans", "/nonexistent-folder/font.txt"), asked);
}

}  // namespace
