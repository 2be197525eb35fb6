/*
 * Cuts the calling process off from the machine's network by moving it into namespaces of its own.
 * enter first tries this directly, then through a user namespace, and brings loopback up last;
 * bind_over relies on the private mounts enter can set up. A step that fails returns false and
 * leaves its reason in why.
 */
#include "support/network_namespace.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace network_namespace {
namespace {

std::string failed(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool write_file(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // Flushed before the check, since a write the kernel refuses may show up in the stream only
  // then.
  out.flush();
  return static_cast<bool>(out);
}

// As an ordinary user: a user namespace in which this user is root, mapped to itself outside.
bool unshare_as_user(int flags, std::string& why) {
  // Both ids are read before unsharing: in a new user namespace with no mapping yet they would
  // come back as the overflow id.
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | flags) != 0) {
    why = failed("unshare");
    return false;
  }
  // The kernel takes an unprivileged gid_map only once setgroups is denied, so that write comes
  // first. User 1000 gets the uid_map line "0 1000 1".
  if (!write_file("/proc/self/setgroups", "deny") ||
      !write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
      !write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
    why = "cannot map the user into its namespace";
    return false;
  }
  return true;
}

bool loopback_up(std::string& why) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = failed("socket");
    return false;
  }
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // The flags are read first so that setting them keeps those already there.
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
  up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  if (!up) why = failed("bringing loopback up");
  ::close(fd);
  return up;
}

}  // namespace

bool enter(bool own_mounts, std::string& why) {
  int flags = CLONE_NEWNET | (own_mounts ? CLONE_NEWNS : 0);
  if (::unshare(flags) != 0 && !unshare_as_user(flags, why)) return false;
  // Mounts made from here on stay in this namespace: none reaches the machine's own tree.
  if (own_mounts && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why = failed("making the mounts private");
    return false;
  }
  return loopback_up(why);
}

bool bind_over(const std::filesystem::path& replacement, const std::filesystem::path& target,
               std::string& why) {
  std::error_code error;
  // Also fails when the target does not exist, before anything is mounted.
  std::filesystem::path real = std::filesystem::canonical(target, error);
  if (error) {
    why = target.string() + ": " + error.message();
    return false;
  }
  if (::mount(replacement.c_str(), real.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why = failed("bind mount");
    return false;
  }
  return true;
}

}  // namespace network_namespace
