/*
 * Splits the bytes of a descriptor into lines through one buffer. next() looks for a newline in
 * what is buffered and calls fill() when there is none; fill() blocks in poll(), drops the lines
 * already handed out and appends one chunk. start_ and scanned_ keep the position between calls,
 * so a search resumes where the last one ended.
 */
#include "app/console/stdin_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // This leaves eof_ unset, by which next() tells a stop from the end of input and returns
    // without handing out the unfinished line.
    if (count == 2 && fds[1].revents) return false;
    if (!fds[0].revents) continue;
    char chunk[65536];
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A read error counts as the end of input too, so next() still hands out the text left in the
    // buffer.
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    compact();
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  return false;
}

// Drops the lines already handed out, so that the buffer holds only the line being read.
void FdLines::compact() {
  // scanned_ counts from start_, not from the front of the buffer, so it stays right after the
  // erase.
  if (start_ == 0) return;
  buffer_.erase(0, start_);
  start_ = 0;
}

bool FdLines::next(std::string& line) {
  overlong_ = false;
  for (;;) {
    if (GameHost::stop_requested()) return false;
    const char* begin = buffer_.data() + start_ + scanned_;
    std::size_t left = buffer_.size() - start_ - scanned_;
    const void* newline = std::memchr(begin, '\n', left);
    if (newline) {
      std::size_t end =
          static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data());
      bool was_skipping = skipping_;
      if (!was_skipping && end - start_ <= max_line_)
        line.assign(buffer_, start_, end - start_);
      else
        line.clear();
      // A line of exactly max_line_ bytes still passes; one byte more makes it overlong.
      overlong_ = was_skipping || end - start_ > max_line_;
      skipping_ = false;
      start_ = end + 1;
      scanned_ = 0;
      return true;
    }
    scanned_ += left;
    // With no newline found, scanned_ is the length of the unfinished line so far. Moving start_
    // to the end lets the next compact() free those bytes.
    if (scanned_ > max_line_) {  // past the limit: keep nothing of it, look for its end
      skipping_ = true;
      start_ = buffer_.size();
      scanned_ = 0;
    }
    if (eof_ || !fill()) {
      if (!eof_) return false;
      if (skipping_) {  // a last line past the limit, without its newline
        skipping_ = false;
        overlong_ = true;
        start_ = buffer_.size();
        scanned_ = 0;
        line.clear();
        return true;
      }
      if (start_ == buffer_.size()) return false;
      line.assign(buffer_, start_, std::string::npos);  // a last line without its newline
      start_ = buffer_.size();
      scanned_ = 0;
      return true;
    }
  }
}

}  // namespace app::console
