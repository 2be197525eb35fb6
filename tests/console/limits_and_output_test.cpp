// What a console session refuses and survives: lines past the limit, a reader that goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/console/stdin_lines.h"
#include "console/capsort_process.h"
#include "core/keys.h"

namespace {

const std::string kCoin{core::keys::Coin};

struct Read {
  std::string line;
  bool overlong;
  bool operator==(const Read&) const = default;
};

// Everything FdLines gives for `input`, arriving in pieces of `piece` bytes so that lines and
// their ends fall across reads: a packet socket hands each piece to one read of its own.
std::vector<Read> read_all(const std::string& input, std::size_t piece, std::size_t max_line) {
  int fds[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < input.size(); at += piece) {
      std::size_t n = std::min(piece, input.size() - at);
      EXPECT_EQ(write(fds[1], input.data() + at, n), static_cast<ssize_t>(n));
    }
    close(fds[1]);
  });
  app::console::FdLines lines(fds[0], -1, max_line);
  std::vector<Read> out;
  for (std::string line; lines.next(line);) out.push_back({line, lines.overlong()});
  writer.join();
  close(fds[0]);
  return out;
}

TEST(ConsoleLines, ALineLongerThanTheLimitIsSkippedToItsEndAndReported) {
  struct Case {
    std::string input;
    std::vector<Read> reads;
  };
  const std::string long_line(25, 'x');
  const Case cases[] = {
      {"get a\n\nstate\n", {{"get a", false}, {"", false}, {"state", false}}},
      {"get a\n" + long_line + "\nstate", {{"get a", false}, {"", true}, {"state", false}}},
      {"0123456789\n01234567890\n", {{"0123456789", false}, {"", true}}},  // at and past 10
      {"get a\n" + long_line, {{"get a", false}, {"", true}}},             // no newline at the end
      {"", {}},
  };
  for (const Case& c : cases)
    for (std::size_t piece : {1u, 3u, 7u, 4096u}) {
      SCOPED_TRACE("piece " + std::to_string(piece) + ": " + c.input);
      EXPECT_EQ(read_all(c.input, piece, 10), c.reads);
    }
}

// A 64 MB line took the console 54 s to read, byte by byte over again; it is now refused
// with an answer of its own, and the next command runs as usual.
TEST(ConsoleLines, AHugeLineGetsAnErrorAnswerAndTheSessionGoesOn) {
  ScratchDir dir;
  std::string input =
      "set " + kCoin + " 12\n" + std::string(64 << 20, 'x') + "\nget " + kCoin + "\n";
  auto result = run_capsort(
      {"console", "--store", (dir / "progress.db").string(), "--network", "none"}, input, dir);
  EXPECT_EQ(result.exit_code, 0);
  auto answers = json_lines(result);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_NE(answers[1]["error"].get<std::string>().find("line longer than"), std::string::npos);
  EXPECT_EQ(answers[2]["value"], 12);
}

// The reader of the answers closes its end (`capsort console | head -1`): the console ends with
// its progress saved, instead of dying of SIGPIPE, and fails: its answers were not delivered.
TEST(ConsoleOutput, AClosedStandardOutputEndsTheSessionWithItsProgressSaved) {
  ScratchDir dir;
  std::string store = (dir / "progress.db").string();
  std::string commands = "set " + kCoin + " 77\n";
  for (int i = 0; i < 50; ++i) commands += "state\n";
  std::ofstream(dir / "commands.txt") << commands;
  int answers[2];
  ASSERT_EQ(pipe(answers), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open((dir / "commands.txt").c_str(), O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(answers[1], STDOUT_FILENO);
    close(answers[0]);
    execl(CAPSORT_BINARY, CAPSORT_BINARY, "console", "--store", store.c_str(), "--network", "none",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(answers[1]);
  close(answers[0]);  // nobody reads a single answer
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  auto next =
      run_capsort({"console", "--store", store, "--network", "none"}, "get " + kCoin + "\n", dir);
  auto read_back = json_lines(next);
  ASSERT_EQ(read_back.size(), 1u);
  EXPECT_EQ(read_back[0]["value"], 77);
}

}  // namespace

namespace {

// A script that is not a file of commands: one line naming it, exit code 2, and nothing played
// (a folder once read as an empty script, and the run passed with no answer at all).
TEST(ScriptFile, AFolderOrAMissingFileIsRefusedWithOneLine) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "commands");
  const std::string store = (dir / "progress.db").string();
  const std::string shot = (dir / "shot.png").string();
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"console, a folder",
       {"console", "--store", store, "--script", (dir / "commands").string()},
       "is a folder"},
      {"console, no file",
       {"console", "--store", store, "--script", (dir / "none.txt").string()},
       "cannot be read"},
      {"play, a folder",
       {"play", "--store", store, "--screenshot", shot, "--script", (dir / "commands").string()},
       "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProcessResult r = run_capsort(c.args, "", dir);
    EXPECT_EQ(r.exit_code, 2);
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_NE(r.err[0].find("--script"), std::string::npos) << r.err[0];
    EXPECT_NE(r.err[0].find(c.says), std::string::npos) << r.err[0];
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
}

}  // namespace
