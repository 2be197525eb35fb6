#pragma once
// Where the game's data folder is when no --data is given. An installed game finds its data
// relative to its own program file, so a prefix that was moved (or unpacked anywhere) still
// works; a game run from its build folder reads the source tree's data/, so an edit to a data file
// needs no install step.
#include <filesystem>

namespace scenes {

struct DataPlaces {
  std::filesystem::path installed;    // relative to the program's folder, e.g. ../share/capsort
  std::filesystem::path build_tree;   // the folder the game was built in
  std::filesystem::path source_data;  // the source tree's data/
};

// The installed folder when it exists; else the source data for a program inside the build tree;
// else the installed folder all the same, so that the error names the place the data belongs.
// An unknown program file (empty) falls back on the source data.
std::filesystem::path shipped_data_dir(const std::filesystem::path& program,
                                       const DataPlaces& places);

// The places this build was configured with.
DataPlaces configured_data_places();

// The running program's file, symbolic links resolved; empty when the system will not say.
std::filesystem::path running_program();

}  // namespace scenes
