#include "platform/url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/fakes.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kOpeners[] = {"xdg-open", "sensible-browser"};
constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";
constexpr std::size_t kLoggedUrlChars = 200;

// An address from data or a server goes into the log; keep it on one line and short.
std::string printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kLoggedUrlChars))
    out.push_back(static_cast<unsigned char>(c) < ' ' || c == 0x7f ? '?' : c);
  if (url.size() > kLoggedUrlChars) out += "...";
  return out;
}

bool is_executable_file(const std::filesystem::path& p) {
  std::error_code error;
  return std::filesystem::is_regular_file(p, error) && ::access(p.c_str(), X_OK) == 0;
}

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The console front end speaks JSON on standard output: the opener must not write there.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Start from a clean signal state whatever this thread had blocked.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Own process group: a Ctrl-C meant for the game does not take the browser down with it.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
};

}  // namespace

std::filesystem::path SystemUrlOpener::find_opener() {
  const char* env = std::getenv("PATH");
  std::string_view path = env ? env : kDefaultPath;
  for (const char* name : kOpeners) {
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = path.find(':', start);
      if (end == std::string_view::npos) end = path.size();
      std::string_view dir = path.substr(start, end - start);
      start = end + 1;
      if (dir.empty()) continue;  // an empty entry would mean the working directory: not here
      auto candidate = std::filesystem::path(dir) / name;
      if (is_executable_file(candidate)) return candidate;
    }
  }
  return {};
}

bool SystemUrlOpener::open(std::string_view url) {
  if (!engine::is_web_address(url)) {
    log_.write("url: refused to open " + printable(url) + " (only http and https addresses)");
    return false;
  }
  std::filesystem::path opener = find_opener();
  if (opener.empty()) {
    log_.write("url: no xdg-open or sensible-browser on PATH; cannot open " + printable(url));
    return false;
  }
  // The address is one argument of its own: no shell ever sees it.
  std::string program = opener.string();
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  SpawnSetup setup;
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv, environ);
  if (rc != 0) {
    log_.write("url: cannot start " + program + " (" + std::strerror(rc) + ")");
    return false;
  }
  // xdg-open can take seconds (it may start the browser itself); wait for it elsewhere so it
  // leaves no zombie and the frame does not stall.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace platform
