#pragma once
// How the game writes the small files it keeps beside the progress (settings, the font memo):
// readable by the player alone, whatever the umask, and never through a link planted in their
// place.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline constexpr unsigned kPrivateFileMode = 0600;

// Replaces `file` with `text` as a whole: written to a temporary file made exclusively beside it
// (a link or a stale file already there is never written through), given mode 0600, then renamed
// over `file`. False, with the reason in `why`, when the file is left as it was.
bool replace_private_file(const std::filesystem::path& file, std::string_view text,
                          std::string& why);

}  // namespace platform
