#pragma once
// Other programs started from a test: the game binary, or a child that is killed on purpose.
// Standard input comes from a file and both outputs go to files, so a child that floods its
// output can never block on a pipe nobody reads.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace reliability {

struct Outcome {
  bool timed_out = false;  // killed by us after the time allowed
  int exit_code = -1;      // when it exited
  int signal = 0;          // when a signal ended it
  std::string out, err;
};

class ChildProcess {
 public:
  // Starts `argv` (argv[0] is the program's path). Empty paths mean /dev/null.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& in,
               const std::filesystem::path& out, const std::filesystem::path& err);
  ~ChildProcess();  // kills and reaps a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Waits up to `limit` for the end; the raw wait status, or nothing while it still runs.
  std::optional<int> wait_for(std::chrono::milliseconds limit);
  // SIGKILL, then reaps it; the wait status.
  int kill_now();

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  bool reaped_ = false;
};

// Runs `argv` with `input` on standard input in `scratch`; kills it after `limit`.
Outcome run_program(const std::vector<std::string>& argv, const std::string& input,
                    const std::filesystem::path& scratch, std::chrono::milliseconds limit);

using ScratchDir = ::ScratchFolder;

std::string read_text(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);

}  // namespace reliability
