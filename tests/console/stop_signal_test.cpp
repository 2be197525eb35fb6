// SIGTERM and SIGINT end a console session cleanly: the answers given stay whole, the process
// exits normally, and the progress is on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "console/capsort_process.h"
#include "core/keys.h"

namespace {

// Starts a console session on pipes, sends one command, waits for its answer, then the signal.
int answer_then_signal(const ScratchDir& dir, const std::string& command, int signal_number,
                       std::string& answer) {
  int to_child[2], from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) return -1;
  std::string store = (dir / "progress.db").string();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    close(to_child[1]);
    close(from_child[0]);
    execl(CAPSORT_BINARY, CAPSORT_BINARY, "console", "--store", store.c_str(), "--network", "none",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  std::string line = command + "\n";
  EXPECT_EQ(write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  FILE* out = fdopen(from_child[0], "r");
  char buffer[4096] = {};
  if (fgets(buffer, sizeof buffer, out)) answer = buffer;
  kill(pid, signal_number);  // the console is now blocked reading its next command
  // A console that ignored the signal would hang the test; it gets a generous deadline instead.
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the console did not stop on the signal";
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  fclose(out);
  close(to_child[1]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StopSignal, EndsTheSessionCleanly) {
  const std::string coin{core::keys::Coin};
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    ScratchDir dir;
    std::string answer;
    EXPECT_EQ(answer_then_signal(dir, "set " + coin + " 77", sig, answer), 0);
    EXPECT_EQ(nlohmann::json::parse(answer)["ok"], true);
    auto after = json_lines(
        run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none"},
                    "get " + coin + "\n", dir));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["value"], 77);
  }
}

}  // namespace
