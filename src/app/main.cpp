// capsort: the one program of the game.
//
//   capsort play      the game in a window
//   capsort console   the game headless, driven by commands (see app/console/console_session.h)
//   capsort demo      the game plays itself headless: every sorting level, then the endless mode
//   capsort --version
#include <cstdio>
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

void print_usage(std::ostream& out) {
  out << "usage: capsort COMMAND [options]\n"
         "\n"
         "commands:\n"
         "  play      play the game in a window\n"
         "  console   run the game headless, one command per line, one JSON answer per line\n"
         "  demo      the game plays itself headless and prints what it earned\n"
         "  --version print the version and quit\n"
         "\n"
         "options of play and console:\n"
      << app::kHostOptionsHelp << "options of play:\n"
      << kDesktopOptionsHelp << "options of console:\n"
      << app::console::kConsoleOptionsHelp << "options of demo:\n"
      << app::demo::kDemoOptionsHelp;
}

// The whole command line, as main() has it: argv[1] is "play", its options follow.
int play(int argc, char** argv) {
  return desktop_main(argc, argv);
}

int run(int argc, char** argv) {
  if (argc < 2) {
    print_usage(std::cerr);
    return kExitUsage;
  }
  std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    print_usage(std::cout);
    return 0;
  }
  if (command == "--version") {
    std::cout << "capsort " << CAPSORT_VERSION << '\n';
    return 0;
  }
  for (int i = 2; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      print_usage(std::cout);
      return 0;
    }
  if (command == "play") return play(argc, argv);
  if (command == "console")
    return app::console::console_main(std::vector<std::string>(argv + 2, argv + argc));
  if (command == "demo")
    return app::demo::demo_main(std::vector<std::string>(argv + 2, argv + argc));
  std::cerr << "capsort: unknown command: " << command << "\n\n";
  print_usage(std::cerr);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const app::UsageError& e) {
    std::cerr << "capsort " << argv[1] << ": " << e.what() << " (see capsort --help)\n";
    return kExitUsage;
  } catch (const engine::DataError& e) {
    std::cerr << e.what() << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "capsort: " << e.what() << '\n';
    return 1;
  }
}
