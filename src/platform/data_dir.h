#pragma once
// Folders for what the game writes (their places: user_dirs.h).
#include <filesystem>
#include <system_error>

namespace platform {

// Creates `dir` and any missing parents, each readable by the user only. Folders that already
// exist are left as they are.
bool make_private_dirs(const std::filesystem::path& dir, std::error_code& error);

}  // namespace platform
