#include "app/console/console_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>

#include "app/console/console_session.h"
#include "app/console/game_host.h"
#include "app/console/stdin_lines.h"

namespace app::console {

namespace {

constexpr std::uint64_t kConsoleSeed = 1;  // a script plays the same way every time by default
constexpr int kExitOutputLost = 1;

// One line, "ok" first so that a reader sees the outcome at a glance. False once standard
// output is gone (the reader closed its end): nobody hears the answers any more.
bool answer(nlohmann::json reply) {
  bool ok = reply.value("ok", false);
  reply.erase("ok");
  // Labels are the game's own text; a byte that is not UTF-8 must not end the session.
  std::string rest = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::cout << (ok ? "{\"ok\":true" : "{\"ok\":false")
            << (rest == "{}" ? "}" : "," + rest.substr(1)) << '\n'
            << std::flush;
  return static_cast<bool>(std::cout);
}

}  // namespace

int console_main(std::vector<std::string> args) {
  HostOptions options;
  std::filesystem::path script;
  std::vector<Option> table = host_option_table(options);
  table.push_back({"script", "FILE", "read commands from FILE (default: standard input)",
                   [&script](const std::string& v) { script = v; }});
  if (answer_help_or_version(read_command_line(args, table), "capsort console [options]",
                             "The game headless at a fixed step of 1/60 s: one command per line "
                             "in, one JSON answer per line out.",
                             table))
    return 0;
  if (!options.seed) options.seed = kConsoleSeed;
  int script_fd = -1;
  if (!script.empty()) {
    script_fd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    if (script_fd < 0) throw UsageError("--script " + script.string() + ": cannot be read");
    // A folder opens, and its first read fails: the session would end as if it had no commands.
    if (struct stat st{}; ::fstat(script_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(script_fd);
      throw UsageError("--script " + script.string() + ": is a folder, not a file of commands");
    }
  }
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{script_fd};

  GameHost host(options);
  Session session(host);
  host.start();
  // The start-up scene switches in at the end of the first frame and has its own on the second.
  host.engine().step(engine::kFixedStep);
  host.engine().step(engine::kFixedStep);

  // Commands are read straight from the descriptor so that a stop signal wakes a session
  // blocked waiting for the next one.
  FdLines lines(script_fd >= 0 ? script_fd : STDIN_FILENO, GameHost::stop_fd());
  std::string line;
  bool output_lost = false;
  while (!session.finished() && !GameHost::stop_requested() && lines.next(line)) {
    std::optional<nlohmann::json> reply =
        lines.overlong()
            ? nlohmann::json{{"ok", false},
                             {"error", "line longer than " + std::to_string(FdLines::kMaxLine) +
                                           " bytes, not run"}}
            : session.execute(line);
    if (reply && !answer(std::move(*reply))) {
      host.engine().log("console: standard output is closed; the session ends, progress saved");
      output_lost = true;
      break;
    }
  }
  host.flush();
  if (output_lost) {
    std::cerr << "capsort: console: cannot write to standard output; the session ended, "
                 "progress saved\n";
    return kExitOutputLost;
  }
  return 0;
}

}  // namespace app::console
