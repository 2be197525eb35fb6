// `capsort play` as a player starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/shell_command.h"

namespace {

using Outcome = CommandResult;

// `env` is put in front of the binary, so it can be a whole `env -u ...` command as well as
// assignments.
Outcome play(const std::string& args, const std::string& env = "") {
  return run_command(env + " " CAPSORT_BINARY " play " + args);
}

// The process id and the test's name keep parallel runs and tests apart. Call it from a test body
// only: current_test_info() is null when no test is running.
std::filesystem::path scratch() {
  auto dir = std::filesystem::temp_directory_path() /
             ("capsort_play_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir;
}

// Unsetting these makes a machine with a desktop behave like one without.
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(DesktopPlayCommand, WithoutADisplayItSaysSoInOneLineAndPointsElsewhere) {
  auto dir = scratch();
  Outcome r = play("--store " + (dir / "p.db").string(), kNoDisplay);
  // Exactly one newline may appear in the captured output, so any extra log line fails the test
  // too.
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
  // An assertion, because file_size would throw on a missing file.
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 500u);
}

TEST(DesktopPlayCommand, BadOptionsAreRefusedWithOneLine) {
  auto dir = scratch();
  // The last entry ends the command line, so --screenshot is left without its value.
  for (const char* bad :
       {"--frames 0", "--frames many", "--size 100", "--size 5x5", "--wobble", "--screenshot"}) {
    Outcome r = play("--store " + (dir / "p.db").string() + " " + bad, kNoDisplay);
    EXPECT_EQ(r.code, 2) << bad << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << bad << ": " << r.output;
  }
}

}  // namespace
