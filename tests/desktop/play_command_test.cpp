// `capsort play` as a player starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell_command.h"

namespace {

using Outcome = CommandResult;

// The three parts are pasted into one command line with no quoting: env goes in front of the
// program, args after it. An env that is itself a command prefix, such as `env -u NAME`, therefore
// works as well as `NAME=value`.
Outcome play(const std::string& args, const std::string& env = "") {
  return run_command(env + " " CAPSORT_BINARY " play " + args);
}

ScratchFolder scratch() {
  return ScratchFolder();
}

// Takes the display variables away from the started command alone, so the tests give the same
// result on a desktop and on a headless machine. SDL_VIDEODRIVER goes too, since a driver forced
// there could stand in for a display. As the string is an unfinished `env` call, more `NAME=value`
// pairs can be appended to it.
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(DesktopPlayCommand, WithoutADisplayItSaysSoInOneLineAndPointsElsewhere) {
  auto dir = scratch();
  Outcome r = play("--store " + (dir / "p.db").string(), kNoDisplay);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  EXPECT_NE(r.output.find("capsort console"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("capsort demo"), std::string::npos) << r.output;
}

TEST(DesktopPlayCommand, ScreenshotWorksWithoutADisplay) {
  auto dir = scratch();
  auto shot = dir / "shot.png";
  Outcome r = play("--store " + (dir / "p.db").string() + " --screenshot " + shot.string() +
                       " --frames 3 --size 270x480",
                   kNoDisplay);
  EXPECT_EQ(r.code, 0) << r.output;
  ASSERT_TRUE(std::filesystem::exists(shot));
  // A floor on the size tells a real image from an empty or cut-off file; the picture itself is
  // not checked here.
  EXPECT_GT(std::filesystem::file_size(shot), 500u);
}

TEST(DesktopPlayCommand, BadOptionsAreRefusedWithOneLine) {
  auto dir = scratch();
  // "5x5" is well formed and refused for its value, while "100" has no second number.
  // "--screenshot" lacks its value only because the bad option is put last on the command line.
  for (const char* bad :
       {"--frames 0", "--frames many", "--size 100", "--size 5x5", "--wobble", "--screenshot"}) {
    Outcome r = play("--store " + (dir / "p.db").string() + " " + bad, kNoDisplay);
    EXPECT_EQ(r.code, 2) << bad << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << bad << ": " << r.output;
  }
}

// Without its font the window cannot draw a word: the one line says what is really missing,
// fontconfig's library or a font it can find, not always "install a font".
TEST(DesktopPlayCommand, WithoutAFontItNamesWhatIsMissing) {
  auto dir = scratch();
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before a command reads it. The configuration lists no font folder.
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
  // A fresh cache folder: no remembered font file to fall back on.
  const std::string env = kNoDisplay + std::string(" XDG_CACHE_HOME=") + (dir / "cache").string();
  // A screenshot needs no display, so the failure that comes back is about the font and not the
  // missing window.
  const std::string args = "--store " + (dir / "p.db").string() + " --screenshot " +
                           (dir / "shot.png").string() + " --size 270x480";
  const std::string library = "/lib/x86_64-linux-gnu/libfontconfig.so.1";
  // `says` must open the output. `never` is a phrase from the other case's message, so one cause
  // cannot be reported as the other.
  struct Case {
    std::string what;
    std::string command;
    const char* says;
    const char* never;
  } cases[] = {
      {"no font fontconfig can find",
       env + " FONTCONFIG_FILE=" + (dir / "fonts.conf").string() + " " CAPSORT_BINARY " play " +
           args,
       "capsort: fontconfig finds no font file for \"DejaVu Sans\"; install fonts-dejavu-core",
       "cannot be loaded"},
      // The library hidden behind an empty file, in a mount namespace of the command's own.
      {"no fontconfig library",
       "unshare -m sh -c 'mount --bind /dev/null " + library + " && " + env +
           " " CAPSORT_BINARY " play " + args + "'",
       "capsort: fontconfig cannot be loaded (libfontconfig.so.1: ", "fonts-dejavu-core"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Making a mount namespace needs rights that many machines and containers withhold, so it is
    // tried first with `true`. Skipping by `continue` keeps the result of the other case.
    if (c.what == "no fontconfig library" &&
        (!std::filesystem::exists(library) || run_command("unshare -m true").code != 0)) {
      std::cout << "no mount namespace here (or no " << library << "): case skipped\n";
      continue;
    }
    Outcome r = run_command(c.command);
    EXPECT_EQ(r.code, 2) << r.output;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.output.rfind(c.says, 0), 0u) << r.output;
    EXPECT_EQ(r.output.find(c.never), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

}  // namespace
