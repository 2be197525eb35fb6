/*
 * Chooses the data folder: a non-empty CAPSORT_DATA wins, then an existing installed folder,
 * located relative to the program's own. Failing both, a program inside the build tree, or one
 * whose path is unknown, uses the source data.
 */
#include "scenes/data_location.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "scenes/resolved_path.h"
#include "scenes/scene_list.h"

// The system's own calls rather than std::filesystem's: the browser build's C++ library has the
// paths but none of the calls.
namespace scenes {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& file, const fs::path& folder) {
  if (folder.empty()) return false;
  const fs::path base = resolved_path(folder);
  // Purely textual: under base /b/out, /b/out/bin/app gives bin/app and counts as inside, while
  // /b/src/app gives ../src/app and does not.
  fs::path rel = file.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

bool is_folder(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

fs::path shipped_data_dir(const fs::path& program, const DataPlaces& places) {
  if (program.empty()) return places.source_data;
  fs::path installed = (program.parent_path() / places.installed).lexically_normal();
  if (is_folder(installed)) return installed;
  if (inside(program, places.build_tree)) return places.source_data;
  return installed;
}

DataPlaces configured_data_places() {
  return {CAPSORT_INSTALLED_DATA, CAPSORT_BUILD_DIR, CAPSORT_DATA_DIR};
}

fs::path running_program() {
  char self[PATH_MAX];
  // readlink writes no terminating null, so the path is built from the length; a full buffer may
  // mean a cut-off path and counts as unknown.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
  return n <= 0 || n >= static_cast<ssize_t>(sizeof self) ? fs::path() : fs::path(self, self + n);
}

fs::path default_data_dir() {
  if (const char* env = std::getenv("CAPSORT_DATA"); env && *env) return env;
  return shipped_data_dir(running_program(), configured_data_places());
}

}  // namespace scenes
