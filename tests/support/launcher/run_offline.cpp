// Runs a test program where only loopback exists: in a network namespace of its own, so that
// nothing a test starts can reach past this machine, whatever address it was given. Where no
// namespace can be made (a container that forbids them), it says so once and runs the program
// as it is.
//
// The program also gets a home of its own (HOME, the XDG folders and TMPDIR in a scratch folder,
// removed after it): what the game writes to the player's folders never lands in the real ones
// nor is shared with a test program running beside it, and nothing is left behind in /tmp.
//
//   run_offline PROGRAM [ARGS...]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "support/network_namespace.h"

namespace {

volatile sig_atomic_t g_child = 0;

extern "C" void pass_on(int sig) {
  if (g_child > 0) ::kill(g_child, sig);
}

// A scratch home with the XDG variables pointing into it; empty when none could be made.
std::filesystem::path make_home() {
  std::string pattern = (std::filesystem::temp_directory_path() / "capsort-home-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  const std::filesystem::path home = pattern;
  ::setenv("HOME", home.c_str(), 1);
  for (const auto& [variable, below] : {std::pair{"XDG_CONFIG_HOME", ".config"},
                                        {"XDG_STATE_HOME", ".local/state"},
                                        {"XDG_CACHE_HOME", ".cache"},
                                        {"XDG_DATA_HOME", ".local/share"}})
    ::setenv(variable, (home / below).c_str(), 1);
  std::error_code error;
  if (std::filesystem::create_directory(home / "tmp", error))
    ::setenv("TMPDIR", (home / "tmp").c_str(), 1);
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: run_offline PROGRAM [ARGS...]\n";
    return 2;
  }
  if (std::string why; network_namespace::enter(false, why))
    ::setenv(network_namespace::kOfflineVariable, "1", 1);
  else
    std::cerr << "run_offline: no network namespace here (" << why
              << "); running on this machine's network\n";
  const std::filesystem::path home = make_home();
  if (home.empty()) std::cerr << "run_offline: no scratch home; running with the caller's\n";

  struct sigaction action {};
  action.sa_handler = pass_on;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[1], argv + 1);
    std::cerr << "run_offline: cannot run " << argv[1] << "\n";
    ::_exit(127);
  }
  int status = 0;
  if (child > 0) {
    g_child = child;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!home.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  if (child < 0) {
    std::cerr << "run_offline: cannot start " << argv[1] << "\n";
    return 127;
  }
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
