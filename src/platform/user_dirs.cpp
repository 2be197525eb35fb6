/*
 * Works out the four folders the game writes to, makes them, and moves files an older layout kept
 * in the data folder. Two constant tables drive it through pointers to UserDirs members, so the
 * loops pick each folder from a row. The folders have to exist before old files are moved, because
 * neither a rename nor a copy makes a missing parent. A failed move does not stop the rest: it
 * becomes a line in the report.
 */
#include "platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/data_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "capsort";

struct Place {
  fs::path UserDirs::*dir;
  const char* variable;
  const char* under_home;
};
constexpr Place kPlaces[] = {
    {&UserDirs::config, "XDG_CONFIG_HOME", ".config"},
    {&UserDirs::state, "XDG_STATE_HOME", ".local/state"},
    {&UserDirs::cache, "XDG_CACHE_HOME", ".cache"},
    {&UserDirs::data, "XDG_DATA_HOME", ".local/share"},
};

// What older versions wrote beside the progress, and the folder each belongs in now.
struct OldFile {
  const char* name;
  fs::path UserDirs::*dir;
};
constexpr OldFile kOldFiles[] = {
    {"settings.json", &UserDirs::config},    {"capsort.log", &UserDirs::state},
    {"capsort.log.1", &UserDirs::state},     {"analytics.jsonl", &UserDirs::state},
    {"analytics.jsonl.1", &UserDirs::state}, {"font.txt", &UserDirs::cache},
};

// getpwuid answers null for a user id without an account entry; the working directory is the last
// resort.
fs::path home_of_account() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

// A rename where both sides share a file system, else a copy that is removed only once whole.
bool move_file(const fs::path& from, const fs::path& to, std::string& why) {
  std::error_code error;
  fs::rename(from, to, error);
  if (!error) return true;
  // Only a move between file systems goes on to the copy; after another error the old file stays
  // put.
  if (error != std::errc::cross_device_link) {
    why = error.message();
    return false;
  }
  // With copy_options::none an existing target is an error and is not overwritten.
  fs::copy_file(from, to, fs::copy_options::none, error);
  if (!error) fs::remove(from, error);
  if (error) why = error.message();
  return !error;
}

}  // namespace

UserDirs UserDirs::from_environment(const std::function<const char*(const char*)>& env) {
  const char* home_variable = env("HOME");
  const fs::path home =
      home_variable && *home_variable ? fs::path(home_variable) : home_of_account();
  UserDirs dirs;
  for (const Place& place : kPlaces) {
    // A relative path is invalid and ignored, or the folder would move with the working
    // directory.
    const char* value = env(place.variable);
    // XDG_CACHE_HOME=/x gives /x/capsort; unset, empty or plain x gives .cache/capsort under home.
    const fs::path base = value && *value == '/' ? fs::path(value) : home / place.under_home;
    dirs.*place.dir = base / kGameFolder;
  }
  return dirs;
}

UserDirs UserDirs::of_this_user() {
  return from_environment([](const char* name) { return std::getenv(name); });
}

UserDirs UserDirs::all_in(const fs::path& folder) {
  return {folder, folder, folder, folder};
}

bool make_user_dirs(const UserDirs& dirs, std::error_code& error) {
  for (const Place& place : kPlaces)
    if (!make_private_dirs(dirs.*place.dir, error)) return false;
  return true;
}

std::vector<std::string> move_old_files(const UserDirs& dirs) {
  std::vector<std::string> report;
  for (const OldFile& file : kOldFiles) {
    const fs::path from = dirs.data / file.name, to = dirs.*file.dir / file.name;
    std::error_code error;
    // Under all_in the folders are the same one, so an old file is already in its place.
    if (to.parent_path() == dirs.data || !fs::is_regular_file(from, error)) continue;
    // Checked before move_file, whose rename would replace an existing file without an error.
    if (fs::exists(to, error)) {
      report.push_back(from.string() + " is left where it is: " + to.string() + " exists");
      continue;
    }
    std::string why;
    if (move_file(from, to, why))
      report.push_back("moved " + from.string() + " to " + to.string());
    else
      report.push_back("cannot move " + from.string() + " to " + to.string() + ": " + why);
  }
  return report;
}

}  // namespace platform
