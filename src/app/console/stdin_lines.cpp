#include "app/console/stdin_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/console/game_host.h"

namespace app::console {

bool FdLines::fill() {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  int count = stop_fd_ >= 0 ? 2 : 1;
  while (!GameHost::stop_requested()) {
    int ready = poll(fds, count, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 2 && fds[1].revents) return false;
    if (!fds[0].revents) continue;
    char chunk[4096];
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  return false;
}

bool FdLines::next(std::string& line) {
  for (;;) {
    if (GameHost::stop_requested()) return false;
    auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      line.assign(buffer_, 0, end);
      buffer_.erase(0, end + 1);
      return true;
    }
    if (eof_ || !fill()) {
      if (!eof_ || buffer_.empty()) return false;
      line.swap(buffer_);  // a last line without its newline
      buffer_.clear();
      return true;
    }
  }
}

}  // namespace app::console
