// The game installed into a scratch prefix and moved: it plays from there on its own data, and
// the desktop files it installs pass the desktop's own checks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "install/installed_tree.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The first level's board, drawn off-screen from a fresh store.
std::string board_screenshot_args(const fs::path& dir, const std::string& name) {
  std::ofstream(dir / "level.txt") << "load 3_CapsGamePlaySorting\nrun 1\n";
  return "play --network none --seed 1 --size 270x480 --store " + quoted(dir / (name + ".db")) +
         " --script " + quoted(dir / "level.txt") + " --screenshot " +
         quoted(dir / (name + ".png"));
}

TEST(InstalledGame, PlaysFromAMovedPrefixOnItsOwnData) {
  InstalledTree tree;
  const fs::path dir = tree.scratch();

  auto version = tree.capsort("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output, std::string("capsort ") + CAPSORT_VERSION + "\n");

  auto demo = tree.capsort("demo --network none");
  EXPECT_EQ(demo.code, 0) << demo.output;
  EXPECT_TRUE(contains(demo.output, "levels: 30 of 30")) << demo.output;

  // The installed game draws exactly what the game in the build tree draws.
  auto shot = tree.capsort(board_screenshot_args(dir, "installed"));
  EXPECT_EQ(shot.code, 0) << shot.output;
  auto built = run_command(quoted(CAPSORT_BINARY) + " " + board_screenshot_args(dir, "built"));
  ASSERT_EQ(built.code, 0) << built.output;
  const std::string picture = read_file(dir / "installed.png");
  EXPECT_GT(picture.size(), 500u);
  EXPECT_TRUE(picture == read_file(dir / "built.png"));

  // Without its installed data it stops and names the folder the data belongs in: the source
  // tree it was built from is no fallback. --data still finds data anywhere.
  const fs::path data = tree.prefix() / "share/capsort";
  fs::rename(data, dir / "elsewhere");
  for (const std::string& args :
       {std::string("demo --network none"), board_screenshot_args(dir, "lost")}) {
    SCOPED_TRACE(args);
    auto lost = tree.capsort(args);
    EXPECT_EQ(lost.code, 2) << lost.output;
    EXPECT_TRUE(contains(lost.output, (data / "").string())) << lost.output;
    EXPECT_FALSE(contains(lost.output, CAPSORT_SOURCE_DIR)) << lost.output;
  }
  auto given = tree.capsort("demo --network none --data " + quoted(dir / "elsewhere"));
  EXPECT_EQ(given.code, 0) << given.output;
}

// Width and height from a PNG's header, or 0 x 0 when it is not one.
std::pair<int, int> png_size(const fs::path& file) {
  std::string head = read_file(file).substr(0, 24);
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](int at) {
    int v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// The line `key=value` of a desktop entry, value only.
std::string entry_value(const std::string& entry, const std::string& key) {
  std::smatch m;
  if (std::regex_search(entry, m, std::regex("(^|\n)" + key + "=([^\n]*)"))) return m[2];
  return {};
}

TEST(InstalledGame, MenuEntryIconsAndMetadataPassTheDesktopsChecks) {
  InstalledTree tree;
  const fs::path share = tree.prefix() / "share";
  const fs::path desktop = share / "applications" / (std::string(kAppId) + ".desktop");
  const fs::path metainfo = share / "metainfo" / (std::string(kAppId) + ".metainfo.xml");

  auto entry_check = run_command("desktop-file-validate " + quoted(desktop));
  EXPECT_EQ(entry_check.code, 0) << entry_check.output;
  EXPECT_EQ(entry_check.output, "") << "(desktop-file-utils is in scripts/install-deps)";
  // Offline: nothing is fetched to check the addresses the file names.
  auto meta_check =
      run_command("appstreamcli validate --no-net --strict --pedantic " + quoted(metainfo));
  EXPECT_EQ(meta_check.code, 0) << meta_check.output;
  for (const auto& line : lines_of(meta_check.output))
    EXPECT_FALSE(std::regex_search(line, std::regex("^[EWIP]: "))) << meta_check.output;

  // The entry starts the installed program and shows an icon drawn at every size.
  const std::string entry = read_file(desktop);
  EXPECT_EQ(entry_value(entry, "Exec"), "capsort play");
  EXPECT_TRUE(fs::is_regular_file(tree.prefix() / "bin/capsort"));
  EXPECT_EQ(entry_value(entry, "Categories"), "Game;LogicGame;");
  ASSERT_EQ(entry_value(entry, "Icon"), kAppId);
  // The window is known by the entry's id (its class; SDL sends no start-up notification), and
  // goes by one name in the menu, the metadata and its title.
  EXPECT_EQ(entry_value(entry, "StartupWMClass"), kAppId);
  EXPECT_NE(entry_value(entry, "StartupNotify"), "true");
  EXPECT_EQ(entry_value(entry, "Name"), "Cap Sort");
  EXPECT_TRUE(contains(read_file(metainfo), "<name>Cap Sort</name>"));
  EXPECT_TRUE(contains(read_file(share / "capsort/desktop.json"), "\"title\": \"Cap Sort\""));
  EXPECT_TRUE(contains(read_file(metainfo), "<project_license>MIT</project_license>"));
  for (int size : kIconSizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(png_size(share / "icons/hicolor" / dims / "apps" / (std::string(kAppId) + ".png")),
              std::make_pair(size, size))
        << dims;
  }
  EXPECT_TRUE(contains(read_file(metainfo),
                       "<launchable type=\"desktop-id\">" + desktop.filename().string()));

  auto man = run_command("gzip -dc " + quoted(share / "man/man6/capsort.6.gz"));
  EXPECT_EQ(man.code, 0) << man.output;
  EXPECT_EQ(man.output.rfind(".TH CAPSORT 6 ", 0), 0u) << man.output.substr(0, 80);
}

}  // namespace
