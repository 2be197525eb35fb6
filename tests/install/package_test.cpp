// `make package`: the .deb carries the installed game, and depends on the packages of every
// library the program links, as read from the program itself, and of those it loads later.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "install/installed_tree.h"

namespace {

namespace fs = std::filesystem;

// The package of an installed file; libraries may be listed under /lib or /usr/lib.
std::string package_owning(const fs::path& file) {
  // The package database may know a file by the other of its two paths, so both are tried:
  // /usr/lib/x also as /lib/x, and /lib/x also as /usr/lib/x.
  std::string path = file.string();
  for (const std::string& candidate :
       {path, path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path}) {
    auto r = run_command("dpkg-query -S " + quoted(candidate));
    // The answer reads like "libc6:amd64: /lib/...", and cutting at the first colon or comma
    // leaves "libc6". Of several owners the first is taken.
    if (r.code == 0) return r.output.substr(0, r.output.find_first_of(":,"));
  }
  // No owner under either path; the caller has to check for this.
  return {};
}

// The libraries the program names itself (not those they pull in), by where the loader finds them.
std::map<std::string, fs::path> linked_libraries(const fs::path& program) {
  std::set<std::string> needed;
  static const std::regex needed_line(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
  for (const auto& line : lines_of(run_command("readelf -d " + quoted(program)).output))
    if (std::smatch m; std::regex_search(line, m, needed_line)) needed.insert(m[1]);
  std::map<std::string, fs::path> found;
  static const std::regex ldd_line(R"(^\s*(\S+) => (\S+) )");
  // The loader itself, named by a program that calls into it (thread-local storage of a runtime
  // linked in), is listed by its path alone.
  static const std::regex loader_line(R"(^\s*(/\S*/)([^/\s]+) \(0x)");
  for (const auto& line : lines_of(run_command("ldd " + quoted(program)).output))
    if (std::smatch m; std::regex_search(line, m, ldd_line) && needed.count(m[1]))
      found[m[1]] = m[2].str();
    else if (std::regex_search(line, m, loader_line) && needed.count(m[2]))
      found[m[2]] = m[1].str() + m[2].str();
  EXPECT_EQ(found.size(), needed.size()) << "a library the loader cannot find";
  return found;
}

std::set<std::string> depended_on(const std::string& depends) {
  std::set<std::string> names;
  // Takes a name only at the start or after a comma, which skips version bounds: "libc6 (>= 2.34),
  // libpng16-16" gives libc6 and libpng16-16. Of alternatives split by "|", the first is kept.
  static const std::regex name(R"((^|, )([a-z0-9][a-z0-9+.-]*))");
  for (std::sregex_iterator i(depends.begin(), depends.end(), name), end; i != end; ++i)
    names.insert((*i)[2]);
  return names;
}

std::string field(const fs::path& deb, const std::string& name) {
  auto r = run_command("dpkg-deb -f " + quoted(deb) + " " + name);
  EXPECT_EQ(r.code, 0) << r.output;
  // Cuts the line end that dpkg-deb prints. If there is nothing but line ends, npos + 1 wraps to 0
  // and the result is empty.
  return r.output.substr(0, r.output.find_last_not_of('\n') + 1);
}

TEST(Package, HoldsTheInstalledGameAndDependsOnItsLibrariesPackages) {
  ScratchFolder dir;
  auto made = run_command(quoted(CPACK_COMMAND) + " -G DEB --config " +
                          quoted(fs::path(CAPSORT_BUILD_DIR) / "CPackConfig.cmake") + " -B " +
                          quoted(dir.path()));
  ASSERT_EQ(made.code, 0) << made.output;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << made.output;
  const fs::path deb = debs[0];
  EXPECT_EQ(deb.filename().string().rfind(std::string("capsort_") + CAPSORT_VERSION + "_", 0), 0u)
      << deb.filename();

  EXPECT_EQ(field(deb, "Package"), "capsort");
  EXPECT_EQ(field(deb, "Version"), CAPSORT_VERSION);
  EXPECT_EQ(field(deb, "Section"), "games");
  const std::string depends_field = field(deb, "Depends");
  const auto depends = depended_on(depends_field);
  for (const auto& [library, file] : linked_libraries(CAPSORT_BINARY)) {
    SCOPED_TRACE(library + " at " + file.string());
    const std::string package = package_owning(file);
    ASSERT_FALSE(package.empty());
    EXPECT_TRUE(depends.count(package)) << package << " missing from: " << depends_field;
  }
  // What the program loads or starts only when it needs it, which no library names: fontconfig
  // and the font the window's text is drawn with, sensible-browser for links; libcurl to go
  // online and xdg-open for links, without which the game still plays.
  for (const char* needed : {"libfontconfig1", "fonts-dejavu-core", "sensible-utils"})
    EXPECT_TRUE(depends.count(needed)) << needed << " missing from: " << depends_field;
  const std::string recommends_field = field(deb, "Recommends");
  const auto recommends = depended_on(recommends_field);
  for (const char* wanted : {"libcurl4", "xdg-utils"})
    EXPECT_TRUE(recommends.count(wanted)) << wanted << " missing from: " << recommends_field;

  // Its files are the installed game's, under /usr.
  std::set<std::string> files;
  static const std::regex file_line(R"(^-\S+ \S+ +\d+ \S+ \S+ \./(.*)$)");
  for (const auto& line : lines_of(run_command("dpkg-deb -c " + quoted(deb)).output))
    if (std::smatch m; std::regex_match(line, m, file_line)) files.insert(m[1]);
  const std::string id = kAppId;
  // A game's program in /usr/games; the licence and the changelog where Debian keeps them.
  std::set<std::string> expected = {
      "usr/games/capsort",
      "usr/share/doc/capsort/copyright",
      "usr/share/doc/capsort/changelog.gz",
      "usr/share/applications/" + id + ".desktop",
      "usr/share/metainfo/" + id + ".metainfo.xml",
      "usr/share/man/man6/capsort.6.gz",
  };
  for (const auto& e : fs::directory_iterator(fs::path(CAPSORT_SOURCE_DIR) / "data"))
    expected.insert("usr/share/capsort/" + e.path().filename().string());
  for (int size : kIconSizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    expected.insert("usr/share/icons/hicolor/" + dims + "/apps/" + id + ".png");
  }
  EXPECT_EQ(files, expected);
}

}  // namespace
