#include "platform/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr const char* kGameFolder = "capsort";
constexpr mode_t kPrivateDirMode = 0700;

std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // A stripped environment (a service, `env -i`) still has an account to fall back on.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

bool make_private_dirs(const std::filesystem::path& dir, std::error_code& error) {
  error.clear();
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), kPrivateDirMode) == 0 || errno == EEXIST) continue;
    error.assign(errno, std::generic_category());
    return false;
  }
  if (!std::filesystem::is_directory(dir, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

std::filesystem::path default_data_dir() {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is invalid and must be ignored, or the folder would move with the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else
    base = home_dir() / ".local" / "share";
  auto dir = base / kGameFolder;
  std::error_code error;
  make_private_dirs(dir, error);  // a failure shows up, with its reason, when the store opens
  return dir;
}

}  // namespace platform
