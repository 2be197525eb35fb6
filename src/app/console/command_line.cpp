/*
 * Turns one option table into both a getopt_long scan and the matching help text. The scan calls
 * each row's callback as its option is met, so values are stored in command-line order and a
 * repeated option runs its callback again. It returns whether to run, show help or show the
 * version, and answer_help_or_version acts on that.
 */
#include "app/console/command_line.h"

#include <getopt.h>

#include <iostream>

#include "app/console/host_options.h"

namespace app {

namespace {

constexpr int kHelp = 'h';
constexpr int kVersion = 0x100;  // past every character, so no short option is taken by it
constexpr int kFirstTableOption = 0x101;
constexpr std::size_t kHelpColumn = 31;

}  // namespace

Asked read_command_line(const std::vector<std::string>& args, const std::vector<Option>& options) {
  std::vector<struct option> longs;
  // Row i gets the code 0x101 + i: row 2 comes back as 0x103, and the subtraction below recovers
  // 2.
  for (std::size_t i = 0; i < options.size(); ++i)
    longs.push_back({options[i].name, options[i].value ? required_argument : no_argument, nullptr,
                     kFirstTableOption + static_cast<int>(i)});
  longs.push_back({"help", no_argument, nullptr, kHelp});
  longs.push_back({"version", no_argument, nullptr, kVersion});
  longs.push_back({nullptr, 0, nullptr, 0});

  // getopt_long wants a C argv and may reorder it; the command's name stands in for argv[0].
  std::vector<std::string> words(1, "capsort");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once `words` is complete, as growing it could move the strings and
  // leave them dangling.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  optind = 0;  // a fresh scan (glibc), whatever ran before
  opterr = 0;  // the messages are ours
  Asked asked = Asked::Run;
  // A leading ':' tells a missing value apart from an unknown option.
  for (int index = -1, got; (got = getopt_long(static_cast<int>(words.size()), argv.data(), ":h",
                                               longs.data(), &index)) != -1;
       index = -1) {
    const std::string word = argv[optind - 1] ? argv[optind - 1] : "";
    if (got == '?')
      throw UsageError(word.rfind("--", 0) == 0
                           ? "unknown option: " + word.substr(0, word.find('='))
                           : "unknown option: -" + std::string(1, static_cast<char>(optopt)));
    if (got == ':') throw UsageError(word + " needs a value");
    if (got == kHelp) {
      asked = Asked::Help;
    } else if (got == kVersion) {
      // Help wins over version in either order.
      if (asked == Asked::Run) asked = Asked::Version;
    } else {
      const Option& o = options.at(static_cast<std::size_t>(got - kFirstTableOption));
      const std::string value = o.value ? optarg : "";
      // `--store=` gets this far, since getopt_long accepts an empty value after the equals sign.
      if (o.value && value.empty()) throw UsageError("--" + std::string(o.name) + " needs a value");
      // Once help or version is asked, later values are no longer stored or checked by their
      // callback; a bad value before it still throws.
      if (asked == Asked::Run) o.take(value);
    }
  }
  if (optind < static_cast<int>(words.size()))
    throw UsageError("unexpected argument: " + std::string(argv[optind]));
  return asked;
}

std::string options_help(const std::vector<Option>& options) {
  std::vector<Option> all = options;
  all.push_back({"help", nullptr, "this help", {}});
  all.push_back({"version", nullptr, "the version", {}});
  std::string out;
  for (const Option& o : all) {
    std::string left = "  --" + std::string(o.name) + (o.value ? " " + std::string(o.value) : "");
    // Keeps at least two spaces before the help: `  --seed N` is 10 characters and pads to 31,
    // while 30 characters would widen to 32.
    left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
    std::string help = o.help;
    // Continuation lines are indented to the help column.
    for (std::size_t nl = help.find('\n'); nl != std::string::npos; nl = help.find('\n', nl + 1))
      help.insert(nl + 1, std::string(kHelpColumn, ' '));
    out += left + help + '\n';
  }
  return out;
}

std::string version_line() {
  return std::string("capsort ") + CAPSORT_VERSION;
}

bool answer_help_or_version(Asked asked, const char* usage, const char* about,
                            const std::vector<Option>& options) {
  if (asked == Asked::Help)
    std::cout << "usage: " << usage << "\n" << about << "\n\noptions:\n" << options_help(options);
  else if (asked == Asked::Version)
    std::cout << version_line() << '\n';
  return asked != Asked::Run;
}

}  // namespace app
