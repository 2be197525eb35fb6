#pragma once
// Lines from a file descriptor that stop arriving as soon as a stop is requested, even when the
// reader is blocked waiting for input. Each byte is looked at once, so a line of any length is
// read in time proportional to it; a line past the limit is skipped to its end rather than
// held, and reported as such.
#include <cstddef>
#include <string>

namespace app::console {

class FdLines {
 public:
  // No command comes near this; a line this long is a mistake, not something to run.
  static constexpr std::size_t kMaxLine = 64 * 1024;

  FdLines(int fd, int stop_fd, std::size_t max_line = kMaxLine)
      : fd_(fd), stop_fd_(stop_fd), max_line_(max_line) {}
  // False at the end of the input or once a stop was requested. A line longer than the limit
  // comes back empty with overlong() set.
  bool next(std::string& line);
  bool overlong() const { return overlong_; }

 private:
  bool fill();
  void compact();

  int fd_, stop_fd_;
  std::size_t max_line_;
  std::string buffer_;
  std::size_t start_ = 0;    // where the next line begins in buffer_
  std::size_t scanned_ = 0;  // bytes from start_ already known to hold no newline
  bool skipping_ = false;    // inside a line past the limit, dropping bytes until its end
  bool overlong_ = false;
  bool eof_ = false;
};

}  // namespace app::console
