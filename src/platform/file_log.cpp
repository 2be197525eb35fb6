#include "platform/file_log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace platform {
namespace {

std::string utc_prefix() {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[40];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(text + n, sizeof text - n, ".%03dZ ", static_cast<int>(ms % 1000));
  return text;
}

}  // namespace

FileLog::FileLog(const std::filesystem::path& file, bool quiet, std::int64_t rotate_bytes)
    : file_(file, rotate_bytes), quiet_(quiet) {
  if (!file_.ok()) {
    std::string line = "log: cannot write " + file.string() + " (" + std::strerror(file_.error()) +
                       "); logging to standard error only\n";
    engine::write_fully(STDERR_FILENO, line);
  }
}

FileLog::~FileLog() = default;

void FileLog::write(std::string_view line) {
  write_line(line, !quiet_.load());
}

void FileLog::write_line(std::string_view line, bool to_stderr) {
  // The file gets a time stamp; standard error is read live and gets the line alone.
  std::string text = utc_prefix();
  std::size_t stamp = text.size();
  text.append(line).push_back('\n');
  std::lock_guard lock(mutex_);
  if (to_stderr || !file_.ok())
    engine::write_fully(STDERR_FILENO, std::string_view(text).substr(stamp));
  // One write per line: with O_APPEND a line stays whole even when a second copy of the game
  // appends to the same file.
  file_.append(text);
}

}  // namespace platform
