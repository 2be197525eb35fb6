#include "app/console/console_main.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

#include "app/console/console_session.h"
#include "app/console/game_host.h"
#include "app/console/stdin_lines.h"

namespace app::console {

namespace {

constexpr std::uint64_t kConsoleSeed = 1;  // a script plays the same way every time by default

// One line, "ok" first so that a reader sees the outcome at a glance.
void answer(nlohmann::json reply) {
  bool ok = reply.value("ok", false);
  reply.erase("ok");
  // Labels are the game's own text; a byte that is not UTF-8 must not end the session.
  std::string rest = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::cout << (ok ? "{\"ok\":true" : "{\"ok\":false")
            << (rest == "{}" ? "}" : "," + rest.substr(1)) << '\n'
            << std::flush;
}

}  // namespace

int console_main(std::vector<std::string> args) {
  HostOptions options = take_host_options(args);
  if (!options.seed) options.seed = kConsoleSeed;
  std::string script;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--script") {
      script = option_value(args, i++);
      if (script.empty()) throw UsageError("--script needs a value");
    } else {
      throw UsageError("unknown option: " + args[i]);
    }
  }
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) throw UsageError("--script " + script + ": cannot be read");
  }

  GameHost host(options);
  Session session(host);
  host.start();
  // The start-up scene switches in at the end of the first frame and has its own on the second.
  host.engine().step(engine::kFixedStep);
  host.engine().step(engine::kFixedStep);

  // Standard input is read straight from its descriptor so that a stop signal wakes a session
  // blocked waiting for the next command.
  FdLines stdin_lines(STDIN_FILENO, GameHost::stop_fd());
  auto next = [&](std::string& line) {
    return script.empty() ? stdin_lines.next(line) : static_cast<bool>(std::getline(file, line));
  };
  std::string line;
  while (!session.finished() && !GameHost::stop_requested() && next(line))
    if (auto reply = session.execute(line)) answer(std::move(*reply));
  host.flush();
  return 0;
}

}  // namespace app::console
