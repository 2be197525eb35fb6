#pragma once
// Where the game keeps what it writes: progress and its log.
#include <filesystem>
#include <system_error>

namespace platform {

// $XDG_DATA_HOME/capsort, else $HOME/.local/share/capsort; created (0700) when missing.
std::filesystem::path default_data_dir();

// Creates `dir` and any missing parents, each readable by the user only. Folders that already
// exist are left as they are.
bool make_private_dirs(const std::filesystem::path& dir, std::error_code& error);

}  // namespace platform
