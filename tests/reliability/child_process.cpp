/*
 * Runs a program as a child with its standard streams tied to files, and waits for it no longer
 * than a limit. run_program writes the input file, starts the child, waits, kills it if time runs
 * out, and only then reads the output files. A child's wait status can be collected just once, so
 * wait_for and kill_now both record that in reaped_, and the destructor kills a child not yet
 * collected.
 */
#include "reliability/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

extern char** environ;

namespace reliability {

namespace {

// Gives -1 where the call is unavailable or fails; wait_for then sleeps a millisecond between
// checks instead.
int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

std::string or_null(const std::filesystem::path& p) {
  return p.empty() ? "/dev/null" : p.string();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& in,
                           const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string in_path = or_null(in), out_path = or_null(out), err_path = or_null(err);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so the first argument has to be a path to the program.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    pid_ = pid;
    pidfd_ = open_pidfd(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (started() && !reaped_) kill_now();
  if (pidfd_ >= 0) ::close(pidfd_);
}

std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds limit) {
  // Once reaped, the pid may belong to another process, so it must not be waited for or signalled
  // again.
  if (!started() || reaped_) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    // Checked before the time left, so even a limit of zero notices a child that has already
    // ended.
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      reaped_ = true;
      return status;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    if (pidfd_ >= 0) {
      // Readable once the child has ended: no polling loop.
      pollfd p{pidfd_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left.count()));
    } else {
      ::usleep(1000);
    }
  }
}

int ChildProcess::kill_now() {
  if (!started() || reaped_) return 0;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // A signal handler can interrupt the wait. Without the retry the child would stay a zombie and
  // status would remain 0, which reads as a normal exit.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  return status;
}

Outcome run_program(const std::vector<std::string>& argv, const std::string& input,
                    const std::filesystem::path& scratch, std::chrono::milliseconds limit) {
  auto in = scratch / "stdin.txt", out = scratch / "stdout.txt", err = scratch / "stderr.txt";
  write_text(in, input);
  Outcome o;
  ChildProcess child(argv, in, out, err);
  if (!child.started()) {
    o.err = "cannot start " + argv.at(0);
    return o;
  }
  std::optional<int> status = child.wait_for(limit);
  if (!status) {
    o.timed_out = true;
    status = child.kill_now();
  }
  // On Linux, exit code 2 arrives as status 512 and sets exit_code to 2; death by SIGKILL arrives
  // as 9 and sets signal to 9.
  if (WIFEXITED(*status)) o.exit_code = WEXITSTATUS(*status);
  if (WIFSIGNALED(*status)) o.signal = WTERMSIG(*status);
  o.out = read_text(out);
  o.err = read_text(err);
  return o;
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace reliability
