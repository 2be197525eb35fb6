#include "scenes/resolved_path.h"

namespace scenes {

// WASI has no absolute paths to resolve to: the path as the page handed it over.
std::filesystem::path resolved_path(const std::filesystem::path& folder) {
  return folder.lexically_normal();
}

}  // namespace scenes
