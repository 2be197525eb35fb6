/*
 * Resolves a folder to an absolute path without symbolic links, or tidies its text when realpath
 * fails.
 */
#include "scenes/resolved_path.h"

#include <limits.h>
#include <stdlib.h>

namespace scenes {

std::filesystem::path resolved_path(const std::filesystem::path& folder) {
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved)) return resolved;
  return folder.lexically_normal();  // not there (yet)
}

}  // namespace scenes
