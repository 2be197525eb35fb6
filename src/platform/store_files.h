#pragma once
// The files around a progress database, handled before SQLite opens it: a damaged file or a
// journal that is not its own set aside, its bytes read without SQLite's locks.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::store_files {

// Renames `path`, with its -wal and -shm companions under the same new name (so that the set
// can still be opened together), to `path` + `tag` + a UTC time stamp (and a number, should that
// name be taken).
bool move_aside(const std::filesystem::path& path, const std::string& tag,
                std::filesystem::path& moved, std::string& why);

// True when a -wal file beside `path` holds transactions that were not written to this
// database: the journal of another database copied or restored next to it. A database from
// before its journals carried its mark, or a journal with nothing SQLite would replay, is
// never taken for a foreign one.
bool journal_is_foreign(const std::filesystem::path& path);

// True when another process has the database open through SQLite (it holds one of its locks).
bool open_elsewhere(const std::filesystem::path& path);

// The database as its file and journal hold it together, read from their bytes alone (another
// process may hold them locked): a database image with no journal of its own, or nothing when
// no consistent copy could be read (or the file cannot be opened). Without `with_journal` the
// -wal beside it is not read: the file's own state.
std::optional<std::string> read_image(const std::filesystem::path& path, bool with_journal = true);

// True when `fd` is open on the file that `path` names now (the same device and inode).
bool same_file(int fd, const std::filesystem::path& path);

// Which file `path` names now: its device and inode, or {0, 0} when it names none.
struct FileId {
  unsigned long long device = 0, inode = 0;
  bool operator==(const FileId&) const = default;
};
FileId file_id(const std::filesystem::path& path);

std::string utc_stamp();

// `base` + a UTC time stamp, with a number added should that name be taken.
std::filesystem::path free_name(const std::string& base);

}  // namespace platform::store_files
