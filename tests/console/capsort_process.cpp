/*
 * Builds one shell command that points the four XDG folders into the scratch folder and sends the
 * standard streams through files there, runs it, then reads both output files back as lines.
 * json_lines turns the output half of that result into objects. The stream file names are fixed,
 * so a second run in the same folder replaces the first run's input and output, while whatever the
 * binary saved there stays for the next run.
 */
#include "console/capsort_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Single quotes keep every byte of a path or argument literal for the shell.
std::string quoted(const std::string& s) {
  std::string out = "'";
  // A quote inside closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ProcessResult run_capsort(const std::vector<std::string>& args, const std::string& input,
                          const ScratchDir& dir) {
  // The unnamed stream closes at the end of this statement, so the script is fully written before
  // the shell opens it.
  std::ofstream(dir / "input.txt") << input;
  std::string command;
  for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                         {"XDG_STATE_HOME", "state"},
                                         {"XDG_CACHE_HOME", "cache"},
                                         {"XDG_DATA_HOME", "data"}})
    command += std::string(variable) + "=" + quoted(dir / folder) + " ";
  command += quoted(CAPSORT_BINARY);
  for (const auto& a : args) command += " " + quoted(a);
  command += " <" + quoted(dir / "input.txt") + " >" + quoted(dir / "out.txt") + " 2>" +
             quoted(dir / "err.txt");
  int status = std::system(command.c_str());
  ProcessResult r;
  // Exit codes run from 0 to 255, so -1 cannot be mistaken for one.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_lines(dir / "out.txt");
  r.err = read_lines(dir / "err.txt");
  return r;
}

std::vector<nlohmann::json> json_lines(const ProcessResult& r) {
  std::vector<nlohmann::json> parsed;
  for (const auto& line : r.out) {
    // With exceptions off, a bad line comes back as a discarded value. It is reported and still
    // pushed, so answer indexes keep matching output lines.
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    EXPECT_TRUE(j.is_object() && j.contains("ok")) << "no \"ok\": " << line;
    parsed.push_back(j);
  }
  return parsed;
}
