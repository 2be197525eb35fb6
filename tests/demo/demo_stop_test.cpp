// Ctrl+C or SIGTERM stop a demo at once, as they stop any program: killed by that signal,
// with what it played saved and its temporary folder gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A demo long enough never to end by itself in a test's time, stopped by `sig` once it has
// printed its first level. The wait status.
int stopped_demo(const std::string& store, int sig, std::string& first_line) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    if (store.empty())
      execl(CAPSORT_BINARY, CAPSORT_BINARY, "demo", "--matches", "2000000000",
            static_cast<char*>(nullptr));
    else
      execl(CAPSORT_BINARY, CAPSORT_BINARY, "demo", "--store", store.c_str(), "--matches",
            "2000000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char buffer[4096] = {};
  if (fgets(buffer, sizeof buffer, lines)) first_line = buffer;
  kill(pid, sig);
  int status = 0;
  waitpid(pid, &status, 0);  // ctest's time limit stands guard over a demo that goes on
  fclose(lines);
  return status;
}

TEST(DemoStop, EndsAtOnceOnTheSignalWithTheUsualStatus) {
  ScratchFolder dir;
  const fs::path tmp = dir / "tmp";
  fs::create_directory(tmp);
  setenv("TMPDIR", tmp.c_str(), 1);  // where the demo makes its temporary folder
  for (int sig : {SIGINT, SIGTERM}) {
    for (bool kept : {false, true}) {
      SCOPED_TRACE(std::to_string(sig) + (kept ? " with --store" : " on a temporary store"));
      const fs::path store = dir / ("kept-" + std::to_string(sig) + ".db");
      std::string first;
      const int status = stopped_demo(kept ? store.string() : "", sig, first);
      EXPECT_EQ(first.rfind("level  1 ", 0), 0u) << first;
      ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), sig);
      EXPECT_EQ(fs::exists(store), kept);
      EXPECT_TRUE(fs::is_empty(tmp)) << "the demo's temporary folder was left behind";
    }
  }
}

}  // namespace
