#pragma once
// Where the game keeps what it writes, as the XDG Base Directory rules place it:
//
//   $XDG_CONFIG_HOME/capsort/settings.json      the player's settings (~/.config)
//   $XDG_STATE_HOME/capsort/capsort.log         the log                (~/.local/state)
//   $XDG_STATE_HOME/capsort/analytics.jsonl     the record of analytics events
//   $XDG_CACHE_HOME/capsort/font.txt            the font file found    (~/.cache)
//   $XDG_DATA_HOME/capsort/progress.db          the progress           (~/.local/share)
//
// A variable that is unset, empty or not an absolute path is ignored, as the rules say, and its
// default under $HOME taken. Only the locations live here; how each file is opened and written
// is its writer's business.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

struct UserDirs {
  std::filesystem::path config, state, cache, data;  // each ends in the game's own folder

  // The log and the analytics record are named by their writers, in `state`.
  std::filesystem::path settings_file() const { return config / "settings.json"; }
  std::filesystem::path font_memo() const { return cache / "font.txt"; }
  std::filesystem::path store_file() const { return data / "progress.db"; }

  // The four places from an environment: `env` answers a variable's value or null.
  static UserDirs from_environment(const std::function<const char*(const char*)>& env);
  // From this process's environment; falls back on the account's home when $HOME is not set.
  static UserDirs of_this_user();
  // Every file in one folder: a throwaway game (the demo's) that leaves the player's alone.
  static UserDirs all_in(const std::filesystem::path& folder);
};

// Makes the folders that are missing (readable by the user only). False with the first error.
bool make_user_dirs(const UserDirs& dirs, std::error_code& error);

// Moves the files an older version kept beside the progress (in `dirs.data`) to where they
// belong now, once: a file already in its new place is kept and the old one left where it
// is, so nothing is lost either way. One line per file moved or left, for the log.
std::vector<std::string> move_old_files(const UserDirs& dirs);

}  // namespace platform
