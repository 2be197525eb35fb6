#pragma once
// A fresh folder under the system's temporary folder (or in memory, when asked), removed with
// everything in it at the end.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  enum class Place { kTemp, kMemory };
  // kMemory: in the RAM-backed folder where there is one, for files a test makes by the
  // thousand and never needs on disk (each new store syncs, and a sync on a busy disk can take
  // longer than the whole run should).
  explicit ScratchFolder(Place place = Place::kTemp) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code none;
    const bool in_memory = place == Place::kMemory && std::filesystem::is_directory(memory, none) &&
                           ::access(memory.c_str(), W_OK) == 0;
    std::string pattern =
        ((in_memory ? memory : std::filesystem::temp_directory_path()) / "capsort-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
