#pragma once
// Lines from a file descriptor that stop arriving as soon as a stop is requested, even when the
// reader is blocked waiting for input.
#include <string>

namespace app::console {

class FdLines {
 public:
  FdLines(int fd, int stop_fd) : fd_(fd), stop_fd_(stop_fd) {}
  // False at the end of the input or once a stop was requested.
  bool next(std::string& line);

 private:
  bool fill();
  int fd_, stop_fd_;
  std::string buffer_;
  bool eof_ = false;
};

}  // namespace app::console
