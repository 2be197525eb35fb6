#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/fakes.h"
#include "platform/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using platform_test::read_file;
using platform_test::TempDir;
using platform_test::write_file;

// How long a started opener (a shell and a mv) may take to run and be reaped. It is no measure
// of speed: the waits end as soon as they can, and the limit only turns a hang into a failure
// well before the suite's own limit. 5 s ran out once, in a sanitizer build on a loaded machine.
constexpr auto kPatience = 120s;

// Counts the processes whose parent is this one, zombies included.
int children_of_this_process() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = read_file(entry.path() / "stat");
    auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid())
      ++count;
  }
  return count;
}

template <typename Done>
bool wait_until(Done done) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::yield();
  }
  return false;
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
    std::filesystem::create_directory(bin);
    setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override {
    if (saved_path_)
      setenv("PATH", saved_path_->c_str(), 1);
    else
      unsetenv("PATH");
  }

  // An opener that records its arguments, one a line, and then moves the record into place
  // so a reader never sees half of it.
  void install_fake(const std::string& name) {
    auto script = bin / name;
    write_file(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argv_file.string() +
                           ".part'\n/bin/mv '" + argv_file.string() + ".part' '" +
                           argv_file.string() + "'\n");
    ::chmod(script.c_str(), 0755);
  }
  std::optional<std::string> recorded_argv() {
    if (!wait_until([&] { return std::filesystem::exists(argv_file); })) return std::nullopt;
    return read_file(argv_file);
  }

  TempDir dir;
  std::filesystem::path bin = dir / "bin";
  std::filesystem::path argv_file = dir / "argv";
  engine::RecordingLog log;
  SystemUrlOpener opener{log};

 private:
  std::optional<std::string> saved_path_;
};

TEST_F(UrlOpenerTest, RefusesEverythingButWebAddressesBeforeStartingAnything) {
  install_fake("xdg-open");
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "", "https://",
                          "mailto:a@b.test", "https://x.test/a b", "-https://x.test"}) {
    SCOPED_TRACE(url);
    std::size_t before = log.lines().size();
    EXPECT_FALSE(opener.open(url));
    ASSERT_EQ(log.lines().size(), before + 1);
    EXPECT_NE(log.lines().back().find("refused"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(argv_file));
  EXPECT_FALSE(std::filesystem::exists(argv_file.string() + ".part"));
}

TEST_F(UrlOpenerTest, WithoutAnOpenerOnPathSaysSoOnceAndFails) {
  EXPECT_FALSE(opener.open("https://x.test/"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("xdg-open"), std::string::npos);
}

TEST_F(UrlOpenerTest, AddressReachesTheOpenerAsOneUntouchedArgument) {
  install_fake("xdg-open");
  auto pwned = dir / "pwned";
  // No spaces (the address check refuses them), but everything a shell would act on.
  const std::string url = "https://x.test/?a=1;/usr/bin/touch${IFS}" + pwned.string() +
                          "&b=$(/usr/bin/touch${IFS}" + pwned.string() + ")`id`|x>" +
                          pwned.string() + "'\"\\*";
  ASSERT_TRUE(opener.open(url));
  auto argv = recorded_argv();
  ASSERT_TRUE(argv);
  EXPECT_EQ(*argv, "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UrlOpenerTest, FallsBackToSensibleBrowser) {
  install_fake("sensible-browser");
  ASSERT_TRUE(opener.open("http://x.test/"));
  auto argv = recorded_argv();
  ASSERT_TRUE(argv);
  EXPECT_EQ(*argv, "1\nhttp://x.test/\n");
}

TEST_F(UrlOpenerTest, FinishedOpenerLeavesNoZombie) {
  install_fake("xdg-open");
  // Openers of earlier tests may still be on their way out.
  ASSERT_TRUE(wait_until([] { return children_of_this_process() == 0; }));
  ASSERT_TRUE(opener.open("https://x.test/"));
  ASSERT_TRUE(recorded_argv());
  EXPECT_TRUE(wait_until([] { return children_of_this_process() == 0; }));
}

}  // namespace
}  // namespace platform
