// capsort: the one program of the game.
//
//   capsort play      the game in a window
//   capsort console   the game headless, driven by commands (see app/console/console_session.h)
//   capsort demo      the game plays itself headless: every sorting level, then the endless mode
//   capsort --help | --version
//
// Every error line starts with "capsort:", and a failed write to standard output is an error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/console_main.h"
#include "app/console/host_options.h"
#include "app/demo/demo_main.h"
#include "engine/data.h"

#include "app/desktop/desktop.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;

struct Command {
  const char* name;
  const char* summary;
  int (*run)(std::vector<std::string> args);
};
constexpr Command kCommands[] = {
    {"play", "play the game in a window", desktop_main},
    {"console", "run the game headless, one command per line, one JSON answer per line",
     app::console::console_main},
    {"demo", "the game plays itself headless and prints what it earned", app::demo::demo_main},
};

void print_usage(std::ostream& out) {
  out << "usage: capsort COMMAND [options]\n"
         "       capsort --help | --version\n"
         "\n"
         "commands:\n";
  for (const Command& c : kCommands) {
    std::string name = c.name;
    name.resize(10, ' ');
    out << "  " << name << c.summary << '\n';
  }
  out << "\n`capsort COMMAND --help` lists the options of a command.\n";
}

const Command* find_command(std::string_view name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

int run(int argc, char** argv, std::string& command_name) {
  if (argc < 2) {
    std::cerr << "capsort: no command given (see capsort --help)\n";
    return kExitUsage;
  }
  std::string_view word = argv[1];
  if (word == "--help" || word == "-h" || word == "help") {
    print_usage(std::cout);
    return 0;
  }
  if (word == "--version") {
    std::cout << app::version_line() << '\n';
    return 0;
  }
  const Command* command = find_command(word);
  if (!command) {
    std::cerr << "capsort: unknown command: " << word << " (see capsort --help)\n";
    return kExitUsage;
  }
  command_name = command->name;
  return command->run(std::vector<std::string>(argv + 2, argv + argc));
}

// What was written to standard output must have got there: a full disk or a closed pipe is an
// error, not a success.
bool output_written() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command;
  int code = 0;
  try {
    code = run(argc, argv, command);
  } catch (const app::UsageError& e) {
    std::cerr << "capsort: " << command << ": " << e.what() << " (see capsort " << command
              << " --help)\n";
    code = kExitUsage;
  } catch (const engine::DataError& e) {
    std::cerr << "capsort: " << e.what() << '\n';
    code = kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "capsort: " << e.what() << '\n';
    code = kExitFailed;
  }
  if (!output_written()) {
    std::cerr << "capsort: cannot write to standard output: " << std::strerror(errno) << '\n';
    if (code == 0) code = kExitFailed;
  }
  return code;
}
