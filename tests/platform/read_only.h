#pragma once
// Files and folders the game may read but not write. Root writes through file modes, so for
// root they are made immutable instead; the change is undone when this goes away.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace platform_test {

class ReadOnly {
 public:
  // The paths in order: a folder after its files, since an immutable folder's files cannot change.
  explicit ReadOnly(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {
    for (const auto& p : paths_) ok_ = set(p, true) && ok_;
  }
  ~ReadOnly() {
    for (auto p = paths_.rbegin(); p != paths_.rend(); ++p) set(*p, false);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  bool ok() const { return ok_; }

 private:
  static bool set(const std::filesystem::path& p, bool on) {
    if (::geteuid() != 0) {
      struct stat st {};
      if (::stat(p.c_str(), &st) != 0) return false;
      return ::chmod(p.c_str(), on ? st.st_mode & ~0222 : st.st_mode | 0200) == 0;
    }
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::vector<std::filesystem::path> paths_;
  bool ok_ = true;
};

}  // namespace platform_test
