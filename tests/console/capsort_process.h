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

// `capsort ARGS < input`, waiting for it to end, with the player's folders (settings, log,
// records, caches, default progress) in the scratch folder: see the two below.
ProcessResult run_capsort(const std::vector<std::string>& args, const std::string& input,
                          const ScratchDir& dir);

// Where that run keeps the player's settings, and its log and records.
inline std::filesystem::path config_file(const ScratchDir& dir, const std::string& name) {
  return dir / "config" / "capsort" / name;
}
inline std::filesystem::path state_file(const ScratchDir& dir, const std::string& name) {
  return dir / "state" / "capsort" / name;
}

// Each line of standard output parsed as JSON; fails the test on a line that is not.
std::vector<nlohmann::json> json_lines(const ProcessResult& r);
