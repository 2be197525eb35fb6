#pragma once
// The platform log: every line to standard error and to a file in the data folder. Safe to
// call from any thread; the SDK stand-ins log from their own.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/services.h"

namespace platform {

inline constexpr const char* kLogFileName = "capsort.log";

class FileLog : public engine::Log {
 public:
  // `file` is created 0600 when missing and appended to. A file that cannot be opened leaves
  // standard error as the only output (said once, there).
  explicit FileLog(const std::filesystem::path& file, bool quiet = false);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void write(std::string_view line) override;
  void set_quiet(bool quiet) { quiet_.store(quiet); }  // quiet: the file only

 private:
  std::mutex mutex_;
  int fd_ = -1;
  std::atomic<bool> quiet_;
};

}  // namespace platform
