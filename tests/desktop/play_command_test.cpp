// `capsort play` as a player starts it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  int code = -1;
  std::string output;  // standard output and error together
};

Outcome play(const std::string& args, const std::string& env = "") {
  std::string cmd = env + " " CAPSORT_BINARY " play " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (auto n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::filesystem::path scratch() {
  auto dir = std::filesystem::temp_directory_path() /
             ("capsort_play_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir;
}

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
  EXPECT_GT(std::filesystem::file_size(shot), 500u);
}

TEST(DesktopPlayCommand, BadOptionsAreRefusedWithOneLine) {
  auto dir = scratch();
  for (const char* bad :
       {"--frames 0", "--frames many", "--size 100", "--size 5x5", "--wobble", "--screenshot"}) {
    Outcome r = play("--store " + (dir / "p.db").string() + " " + bad, kNoDisplay);
    EXPECT_EQ(r.code, 2) << bad << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << bad << ": " << r.output;
  }
}

}  // namespace
