#pragma once
// Runs the real capsort binary with a script on standard input, in a scratch folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/scratch_dir.h"

struct ProcessResult {
  int exit_code = -1;
  std::vector<std::string> out;  // standard output, by line
  std::vector<std::string> err;  // standard error, by line
};

using ScratchDir = ScratchFolder;

// `capsort ARGS < input`, waiting for it to end.
ProcessResult run_capsort(const std::vector<std::string>& args, const std::string& input,
                          const ScratchDir& dir);

// Each line of standard output parsed as JSON; fails the test on a line that is not.
std::vector<nlohmann::json> json_lines(const ProcessResult& r);
