#pragma once
// An append-only file that never grows past a size: the write that would take it past the limit
// first renames it to <file>.1 (replacing the one before) and begins a new one, so at most the
// limit twice over is ever kept. Each append is one write(2) on an O_APPEND descriptor, so text
// appended whole stays whole even when another process appends to the same file.
//
// Not thread-safe: its owner serialises appends.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// Writes all of `text` to `fd`, through interrupted and short writes; gives up on an error.
void write_fully(int fd, std::string_view text);

class CappedFile {
 public:
  // Opens `file` for appending, created 0600 when missing, never through a symbolic link in its
  // place (that fails, ELOOP in error()); a file already over `limit_bytes`
  // is set aside at once. A file that cannot be opened leaves ok() false (errno in error()).
  CappedFile(std::filesystem::path file, std::int64_t limit_bytes);
  ~CappedFile();
  CappedFile(const CappedFile&) = delete;
  CappedFile& operator=(const CappedFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  int error() const { return error_; }
  const std::filesystem::path& path() const { return file_; }
  // Where the previous file goes: `path()` + ".1".
  std::filesystem::path old_path() const;

  void append(std::string_view text);

 private:
  void open_file();
  void set_aside();

  std::filesystem::path file_;
  std::int64_t limit_;
  std::int64_t size_ = 0;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace engine
