#include "engine/capped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/private_file.h"

namespace engine {
namespace {

constexpr mode_t kFileMode = 0600;

std::int64_t size_of(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

}  // namespace

void write_fully(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t size = text.size();
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk: nowhere left to report it
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

CappedFile::CappedFile(std::filesystem::path file, std::int64_t limit_bytes)
    : file_(std::move(file)), limit_(limit_bytes) {
  open_file();
  if (ok() && size_ > limit_) set_aside();
}

CappedFile::~CappedFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path CappedFile::old_path() const {
  return file_.string() + ".1";
}

// Never through a link: a link planted where the log goes would have the game append to
// whatever it points at. A file made here is the player's alone, whatever the umask.
void CappedFile::open_file() {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  fd_ = ::open(file_.c_str(), kFlags | O_CREAT | O_EXCL, kFileMode);
  if (fd_ >= 0)
    make_private(fd_);
  else if (errno == EEXIST)
    fd_ = ::open(file_.c_str(), kFlags);
  error_ = fd_ < 0 ? errno : 0;
  size_ = fd_ >= 0 ? size_of(fd_) : 0;
}

void CappedFile::set_aside() {
  if (std::rename(file_.c_str(), old_path().c_str()) != 0)
    return;  // keep appending where we are rather than lose the text
  ::close(fd_);
  open_file();
}

void CappedFile::append(std::string_view text) {
  if (fd_ < 0) return;
  // A second copy of the game appending to the same file makes the count kept here too small:
  // the real size decides, read only when that count says the limit is near.
  if (size_ > 0 && size_ + static_cast<std::int64_t>(text.size()) > limit_) {
    size_ = size_of(fd_);
    if (size_ > 0 && size_ + static_cast<std::int64_t>(text.size()) > limit_) set_aside();
  }
  if (fd_ < 0) return;
  write_fully(fd_, text);
  size_ += static_cast<std::int64_t>(text.size());
}

}  // namespace engine
