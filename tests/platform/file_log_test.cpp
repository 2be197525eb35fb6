/*
 * Exercises the log through its two outputs, the file and standard error. Each test writes inside
 * an inner scope, so the log is destroyed before the file or the captured output is examined. Time
 * stamps vary from run to run, so lines are compared by their endings only.
 */
#include "platform/file_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_dir.h"

namespace platform {
namespace {

using platform_test::mode_of;
using platform_test::read_file;
using platform_test::TempDir;
using platform_test::write_file;

// A closing newline adds no empty line: "a\nb\n" gives two lines, which lets the tests compare
// exact counts.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ends_with(const std::string& s, const std::string& tail) {
  // The size check comes first, since the unsigned subtraction would wrap for a tail longer than
  // the text.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FileLogTest, AppendsStampedLinesToAPrivateFileAndEchoesThemPlain) {
  TempDir dir;
  auto file = dir / kLogFileName;
  write_file(file, "from last time\n");
  ::testing::internal::CaptureStderr();
  {
    FileLog log(file);
    log.write("store: opened");
    log.write("ads: loaded");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "store: opened\nads: loaded\n");
  auto lines = lines_of(read_file(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "from last time");
  // The Z ends the stamp, so the match shows the message follows it directly, with nothing in
  // between.
  EXPECT_TRUE(ends_with(lines[1], "Z store: opened")) << lines[1];
  EXPECT_TRUE(ends_with(lines[2], "Z ads: loaded")) << lines[2];

  auto fresh = dir / "fresh.log";
  FileLog(fresh).write("x");
  EXPECT_EQ(mode_of(fresh), 0600u);
}

TEST(FileLogTest, QuietWritesTheFileOnly) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    FileLog log(dir / kLogFileName, /*quiet=*/true);
    log.write("hidden");
    log.set_quiet(false);
    log.write("shown");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown\n");
  // Both lines are in the file: quiet mutes the echo, not the record.
  EXPECT_EQ(lines_of(read_file(dir / kLogFileName)).size(), 2u);
}

TEST(FileLogTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 4, kLines = 300;
  TempDir dir;
  {
    FileLog log(dir / kLogFileName, /*quiet=*/true);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&log, t] {
        for (int i = 0; i < kLines; ++i)
          log.write("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                    std::string(100, static_cast<char>('a' + t)));
      });
    for (auto& thread : threads) thread.join();
  }
  auto lines = lines_of(read_file(dir / kLogFileName));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  for (const auto& line : lines) {
    auto at = line.find(" thread ");
    ASSERT_NE(at, std::string::npos) << line;
    // " thread " is 8 characters long, so at + 8 is the thread's digit: '2' gives 'c'. This reads
    // one digit, so kThreads must stay at 10 or below.
    char letter = static_cast<char>('a' + (line[at + 8] - '0'));
    // Text from another thread cutting into the line would break this run of 100 equal letters or
    // move it from the end.
    EXPECT_TRUE(ends_with(line, " " + std::string(100, letter))) << line;
  }
}

TEST(FileLogTest, RotatesBySizeWhileRunningAndKeepsOneOldFile) {
  constexpr std::int64_t kLimit = 2000;
  constexpr int kLines = 200;  // some ten limits' worth
  TempDir dir;
  auto file = dir / kLogFileName;
  {
    FileLog log(file, /*quiet=*/true, kLimit);
    for (int i = 0; i < kLines; ++i) log.write("line " + std::to_string(i));
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
  for (const auto& f : {file, std::filesystem::path(file.string() + ".1")}) {
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_LE(std::filesystem::file_size(f), static_cast<std::uintmax_t>(kLimit)) << f;
    EXPECT_EQ(mode_of(f), 0600u) << f;
  }
  // The old file and the new one together: the latest lines, none lost between them.
  auto kept = lines_of(read_file(file.string() + ".1") + read_file(file));
  ASSERT_FALSE(kept.empty());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    std::string expected = "Z line " + std::to_string(kLines - kept.size() + i);
    EXPECT_TRUE(ends_with(kept[i], expected)) << kept[i] << " for " << expected;
  }
}

TEST(FileLogTest, UnwritableFileStillLogsToStandardError) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  {
    // The missing folder makes opening fail even for root, which a read-only mode would not.
    FileLog log(dir / "no-such-folder" / kLogFileName);
    log.write("still here");
  }
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_TRUE(ends_with(err, "still here\n")) << err;
}

}  // namespace
}  // namespace platform
