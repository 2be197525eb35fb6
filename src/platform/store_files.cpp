#include "platform/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/wal_journal.h"

namespace platform::store_files {
namespace {

constexpr const char* kJournal = "-wal";
constexpr const char* kSharedIndex = "-shm";
constexpr std::size_t kHeaderBytes = 100;
constexpr int kCopyTries = 5;
// SQLite's lock bytes (its unix VFS): the database file's shared range, where every reader and
// writer holds a lock, and the shared index's byte that every connection in WAL mode holds.
constexpr off_t kSharedFirst = 0x40000000 + 2, kSharedBytes = 510;
constexpr off_t kIndexInUse = 128;

// The file's bytes; empty, with `opened` false, when it cannot be opened.
std::string read_bytes(const std::filesystem::path& file, std::size_t limit = std::string::npos,
                       bool* opened = nullptr) {
  std::ifstream in(file, std::ios::binary);
  if (opened) *opened = static_cast<bool>(in);
  std::string bytes;
  if (limit == std::string::npos)
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  else {
    bytes.resize(limit);
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

std::filesystem::path companion(const std::filesystem::path& path, const char* suffix) {
  return path.string() + suffix;
}

bool locked_by_another(const std::filesystem::path& file, off_t start, off_t length) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = start;
  probe.l_len = length;
  bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

}  // namespace

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

std::filesystem::path free_name(const std::string& base) {
  const std::string stamped = base + utc_stamp();
  std::filesystem::path name = stamped;
  std::error_code error;  // a folder that cannot be looked in has no better name to offer
  for (int n = 2; std::filesystem::exists(name, error); ++n)
    name = stamped + "-" + std::to_string(n);
  return name;
}

bool move_aside(const std::filesystem::path& path, const std::string& tag,
                std::filesystem::path& moved, std::string& why) {
  moved = free_name(path.string() + tag);
  std::error_code error;
  std::filesystem::rename(path, moved, error);
  if (error) {
    why = error.message();
    return false;
  }
  for (const char* suffix : {kJournal, kSharedIndex}) {
    std::filesystem::path file = companion(path, suffix);
    if (std::filesystem::exists(file, error))
      std::filesystem::rename(file, companion(moved, suffix), error);
  }
  return true;
}

bool journal_is_foreign(const std::filesystem::path& path) {
  std::string journal_bytes = read_bytes(companion(path, kJournal));
  wal::Journal journal = wal::parse(journal_bytes);
  if (journal.frames.empty()) return false;
  std::uint32_t own = wal::header_field(read_bytes(path, kHeaderBytes), wal::kUserVersion);
  if (own == 0) return false;
  // The game's first transaction in a journal always rewrites the database's first page, which
  // carries its mark: another database's journal has another mark there, or none at all.
  for (std::size_t i = journal.first_frames; i-- > 0;) {
    const wal::Frame& f = journal.frames[i];
    if (f.page != 1) continue;
    std::string_view page_one = std::string_view(journal_bytes).substr(f.data, kHeaderBytes);
    return wal::header_field(page_one, wal::kUserVersion) != own;
  }
  return true;
}

bool open_elsewhere(const std::filesystem::path& path) {
  return locked_by_another(path, kSharedFirst, kSharedBytes) ||
         locked_by_another(companion(path, kSharedIndex), kIndexInUse, 1);
}

bool same_file(int fd, const std::filesystem::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

FileId file_id(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

std::optional<std::string> read_image(const std::filesystem::path& path, bool with_journal) {
  // The other process only appends to the journal, and changes the file itself only while it
  // empties the journal: a copy is consistent when the journal read before the file is the same
  // journal after it.
  for (int attempt = 0; attempt < kCopyTries; ++attempt) {
    std::string journal_bytes = with_journal ? read_bytes(companion(path, kJournal)) : "";
    bool opened = false;
    std::string database = read_bytes(path, std::string::npos, &opened);
    // A file this player may not read is progress that cannot be shown, not an empty store.
    if (!opened) return std::nullopt;
    if (with_journal && read_bytes(companion(path, kJournal)) != journal_bytes) continue;
    return wal::replay(std::move(database), journal_bytes, wal::parse(journal_bytes));
  }
  return std::nullopt;
}

}  // namespace platform::store_files
