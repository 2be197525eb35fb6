#pragma once
// The command line of every command, read the GNU way through getopt_long: `--name VALUE` or
// `--name=VALUE`, a unique abbreviation of a name, `--` ending the options; `--help` and
// `--version` on every command. Each command lists its options once, as a table that is also
// its --help.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct Option {
  const char* name;   // without the dashes
  const char* value;  // the value's name in --help ("FILE"); null for a switch
  const char* help;   // one line, or several joined by '\n'
  std::function<void(const std::string& value)> take;  // throws UsageError on a bad value
};

enum class Asked { Run, Help, Version };

// Reads `args` (the words after the command's name) against `options`. Throws UsageError on an
// unknown option, a missing or empty value, or a word that is not an option.
Asked read_command_line(const std::vector<std::string>& args, const std::vector<Option>& options);

// The table as --help shows it, one option per line.
std::string options_help(const std::vector<Option>& options);

// "capsort VERSION".
std::string version_line();

// Prints --help (`usage` and `about` above the table) or --version on standard output, as
// asked; true when it did, and the command has nothing more to do.
bool answer_help_or_version(Asked asked, const char* usage, const char* about,
                            const std::vector<Option>& options);

}  // namespace app
