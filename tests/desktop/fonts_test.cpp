// The font is asked of fontconfig once and remembered beside the progress: later starts take the
// remembered file while it is there and the family asked for is the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
  std::filesystem::copy_file(asked, other);
  write(memo, "DejaVu Sans\n" + other.string() + "\n");
  EXPECT_EQ(desktop::find_font("DejaVu Sans", memo), other);
  // A font cut short (a full disk, a copy that died) would stop every start: it is looked up
  // again, as a missing one is.
  const auto cut = dir / "cut.ttf";
  write(cut, read(asked).substr(0, std::filesystem::file_size(asked) / 2));

  const struct {
    const char* what;
    std::string memo;
  } stale[] = {
      {"a remembered file that is gone", "DejaVu Sans\n" + (dir / "gone.ttf").string() + "\n"},
      {"a remembered file cut short", "DejaVu Sans\n" + cut.string() + "\n"},
      {"a remembered file that is empty", "DejaVu Sans\n" + (dir / "empty.ttf").string() + "\n"},
      {"another family remembered", "Liberation Serif\n" + other.string() + "\n"},
      {"half a memo", "DejaVu Sans\n"},
      {"an empty memo", ""},
  };
  write(dir / "empty.ttf", "");
  for (const auto& c : stale) {
    write(memo, c.memo);
    EXPECT_EQ(desktop::find_font("DejaVu Sans", memo), asked) << c.what;
    EXPECT_EQ(read(memo), "DejaVu Sans\n" + asked.string() + "\n") << c.what;
  }
}

TEST(DesktopFonts, TheMemoIsThePlayersAloneWhateverTheUmask) {
  platform_test::TempDir dir;
  const auto memo = dir / "font.txt";
  mode_t old = ::umask(0);
  const auto found = desktop::find_font("DejaVu Sans", memo);
  ::umask(old);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(std::filesystem::status(memo).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(DesktopFonts, AFolderThatCannotBeWrittenOnlyLosesTheMemo) {
  const auto asked = desktop::find_font("DejaVu Sans");
  EXPECT_EQ(desktop::find_font("DejaVu Sans", "/nonexistent-folder/font.txt"), asked);
}

}  // namespace
