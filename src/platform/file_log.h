#pragma once
// The platform log: every line to standard error and to a file in the data folder. Safe to
// call from any thread; the SDK stand-ins log from their own.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/capped_file.h"
#include "engine/services.h"

namespace platform {

inline constexpr const char* kLogFileName = "capsort.log";
// A log that only ever grew would end up the biggest thing the game leaves on disk: past this
// size the file is kept once as <file>.1 and a new one begun, while the game runs too.
inline constexpr std::int64_t kLogRotateBytes = 1 << 20;

class FileLog : public engine::Log {
 public:
  // `file` is created 0600 when missing and appended to. A file that cannot be opened leaves
  // standard error as the only output (said once, there).
  explicit FileLog(const std::filesystem::path& file, bool quiet = false,
                   std::int64_t rotate_bytes = kLogRotateBytes);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void write(std::string_view line) override;
  void set_quiet(bool quiet) { quiet_.store(quiet); }  // quiet: the file only

 private:
  std::mutex mutex_;  // guards file_
  engine::CappedFile file_;
  std::atomic<bool> quiet_;
};

}  // namespace platform
