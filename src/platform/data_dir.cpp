/*
 * Makes a folder path one level at a time from the top, then confirms that its end is a folder.
 */
#include "platform/data_dir.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t kPrivateDirMode = 0700;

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
  // EEXIST above also covers a plain file of that name, which only this check turns down.
  if (!std::filesystem::is_directory(dir, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

}  // namespace platform
