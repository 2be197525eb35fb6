#pragma once
// Commands run through the shell, as a player or a packager would type them.
#include <string>
#include <vector>

struct CommandResult {
  int code = -1;
  std::string output;  // standard output and error together
};

// Runs `command` through the shell and waits for it to end.
CommandResult run_command(const std::string& command);
// Single quotes keep every byte of a path or argument literal for the shell.
std::string quoted(const std::string& s);
std::vector<std::string> lines_of(const std::string& text);
