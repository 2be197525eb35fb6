/*
 * Picks the data folder: a non-empty CAPSORT_DATA wins, otherwise the choice follows from where
 * the running program's file lies and which folders exist.
 */
#include "scenes/data_location.h"

#include <cstdlib>

#include "scenes/scene_list.h"

namespace scenes {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& file, const fs::path& folder) {
  std::error_code ignored;
  fs::path base = fs::weakly_canonical(folder, ignored);
  if (base.empty()) return false;
  fs::path rel = file.lexically_relative(base);
  // For base /b, /b/bin/game gives bin/game and is inside, while /x/game gives ../x/game and is
  // not. Only the folder is canonicalised here, so the file should come with its links already
  // resolved.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path shipped_data_dir(const fs::path& program, const DataPlaces& places) {
  if (program.empty()) return places.source_data;
  fs::path installed = (program.parent_path() / places.installed).lexically_normal();
  std::error_code ignored;
  if (fs::is_directory(installed, ignored)) return installed;
  if (inside(program, places.build_tree)) return places.source_data;
  return installed;
}

DataPlaces configured_data_places() {
  return {CAPSORT_INSTALLED_DATA, CAPSORT_BUILD_DIR, CAPSORT_DATA_DIR};
}

fs::path running_program() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
}

fs::path default_data_dir() {
  if (const char* env = std::getenv("CAPSORT_DATA"); env && *env) return env;
  return shipped_data_dir(running_program(), configured_data_places());
}

}  // namespace scenes
