#include "platform/private_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool replace_private_file(const std::filesystem::path& file, std::string_view text,
                          std::string& why) {
  // A name of its own for every write (mkostemp opens with O_CREAT | O_EXCL, which never follows
  // a link): two copies of the game saving at once never write into each other's file.
  std::string temp = file.string() + ".tmp-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = ::fchmod(fd, kPrivateFileMode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
  why = std::strerror(ok ? errno : error);
  ::unlink(temp.c_str());
  return false;
}

}  // namespace platform
