#include "platform/file_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace platform {
namespace {

// A log that only ever grows would end up the biggest thing the game leaves on disk; past
// this size the old one is kept once as <file>.1 and a new one begun.
constexpr off_t kRotateBytes = 1 << 20;
constexpr mode_t kFileMode = 0600;

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere left to report it
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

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

FileLog::FileLog(const std::filesystem::path& file, bool quiet) : quiet_(quiet) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && st.st_size > kRotateBytes) {
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + ".1", ignored);
  }
  fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd_ < 0) {
    std::string line = "log: cannot write " + file.string() + " (" + std::strerror(errno) +
                       "); logging to standard error only\n";
    write_all(STDERR_FILENO, line.data(), line.size());
  }
}

FileLog::~FileLog() {
  if (fd_ >= 0) ::close(fd_);
}

void FileLog::write(std::string_view line) {
  // The file gets a time stamp; standard error is read live and gets the line alone.
  std::string text = utc_prefix();
  std::size_t stamp = text.size();
  text.append(line).push_back('\n');
  std::lock_guard lock(mutex_);
  if (!quiet_.load()) write_all(STDERR_FILENO, text.data() + stamp, text.size() - stamp);
  // One write per line: with O_APPEND a line stays whole even when a second copy of the game
  // appends to the same file.
  if (fd_ >= 0) write_all(fd_, text.data(), text.size());
}

}  // namespace platform
