#pragma once
// The platform log: every line to a file in the state folder and to standard error. Safe to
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
  // The same log for lines that go to the file alone, quiet or not (the game's and the ad
  // network's chatter), unless the file cannot be written: then standard error has them.
  engine::Log& file_only() { return file_only_; }

 private:
  struct FileOnly : engine::Log {
    explicit FileOnly(FileLog& log) : log(log) {}
    void write(std::string_view line) override { log.write_line(line, false); }
    FileLog& log;
  };
  void write_line(std::string_view line, bool to_stderr);

  std::mutex mutex_;  // guards file_
  engine::CappedFile file_;
  std::atomic<bool> quiet_;
  FileOnly file_only_{*this};
};

}  // namespace platform
