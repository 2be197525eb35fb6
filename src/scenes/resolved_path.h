#pragma once
// A folder's path with its links resolved, where the system can say; else as written.
#include <filesystem>

namespace scenes {

std::filesystem::path resolved_path(const std::filesystem::path& folder);

}  // namespace scenes
