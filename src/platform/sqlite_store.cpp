#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <system_error>

#include "platform/data_dir.h"
#include "platform/store_files.h"
#include "platform/wal_journal.h"

namespace platform {
namespace {

constexpr std::size_t kDirtyReserve = 64;  // a frame's writes fit without growing the list
constexpr mode_t kFileMode = 0600;
constexpr const char* kMemoryPath = ":memory:";
constexpr int kClaimTries = 3;
constexpr const char* kReadOnly = "can be read but not written";
// SQLite's own default for emptying the journal into the file: the game does it itself, so that
// it knows when a fresh journal begins.
constexpr int kJournalFrames = 1000;

// WAL with synchronous=NORMAL: a commit is in the OS once COMMIT returns, so a killed process
// keeps every finished frame; only a power cut can drop the last few, never half of one.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
constexpr const char* kFirstSetup =
    "PRAGMA synchronous=OFF;"
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
// A file that is still empty holds no progress to keep: turning it into a database (the switch to
// the journal, the table, the first emptying of the journal) needs no wait for the disk. Eight
// waits there made a first start up to seconds slower on a busy disk; cut short, it leaves a file
// that is not a database, which is moved aside and started fresh like any other.
constexpr const char* kSynced = "PRAGMA synchronous=NORMAL";
// Once this copy of the game has the file to itself (its lock on the .lock file), SQLite's file
// locks are taken once and kept, instead of again by every committing frame.
constexpr const char* kExclusive = "PRAGMA locking_mode=EXCLUSIVE";
constexpr const char* kSelectAll = "SELECT key, value FROM progress";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool is_damage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool is_busy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int clamp_to_int(sqlite3_int64 v) {
  constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
  constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

std::string changes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " change" : " changes");
}

// SQLite gives its -wal and -shm files the permissions of the database file, so creating
// that one private is enough.
bool create_private_file(const std::filesystem::path& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd >= 0) {
    ::fchmod(fd, kFileMode);  // whatever the umask took away
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return true;
  why = std::strerror(errno);
  return false;
}

// Whether this user may change the file and make its journal beside it.
bool writable(const std::filesystem::path& file) {
  std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

// A database's mark in its header: any number but 0, which a file from before marks reads as.
std::uint32_t new_mark() {
  std::random_device random;
  std::uint32_t mark = 0;
  while (mark == 0) mark = random() & 0x7fffffff;
  return mark;
}

int count_frames(void* frames, sqlite3*, const char*, int in_journal) {
  *static_cast<int*>(frames) = in_journal;
  return SQLITE_OK;
}

}  // namespace

SqliteStore::Opened SqliteStore::verdict(int rc) {
  return is_damage(rc) ? Opened::kDamaged : is_busy(rc) ? Opened::kBusy : Opened::kFailed;
}

SqliteStore::SqliteStore(const std::filesystem::path& path, engine::Log& log)
    : path_(path), in_memory_(path == kMemoryPath), log_(log) {
  dirty_.reserve(kDirtyReserve);
  std::string why;
  if (!in_memory_) {
    std::error_code error;
    if (path_.has_parent_path() && !make_private_dirs(path_.parent_path(), error)) {
      log_.write("store: cannot open " + path_.string() + " (" + error.message() +
                 "); progress will not be saved");
      return;
    }
    // A second copy of the game saving its own, older picture of the progress over the first
    // copy's would undo the first copy's purchases; it reads the progress and saves nothing.
    if (!claim_file()) {
      read_without_saving("is in use by another copy of the game");
      return;
    }
    // SQLite would replay a journal it is given, whoever's it is: one that cannot be moved out
    // of the way leaves the file's own bytes as the only progress to show.
    if (std::string left = set_aside_foreign_journal(); !left.empty()) {
      read_without_saving(left, false);
      return;
    }
  }
  Opened opened = open_database(true, why);
  if (opened == Opened::kBusy) {
    // Another program has the file open: share SQLite's locks with it, never waiting for them.
    close_database();
    opened = open_database(false, why);
  }
  if (opened == Opened::kDamaged) {
    close_database();
    cache_.clear();
    std::filesystem::path moved;
    std::string move_why;
    if (in_memory_ || !store_files::move_aside(path_, ".corrupt-", moved, move_why)) {
      log_.write("store: " + path_.string() + " is not a valid database (" + why +
                 ") and could not be moved aside (" + move_why + "); progress will not be saved");
      return;
    }
    log_.write("store: " + path_.string() + " is not a valid database (" + why + "); moved to " +
               moved.string() + " and starting fresh");
    // The lock went with the damaged file; the fresh one is claimed anew.
    if (!claim_file()) {
      read_without_saving("is in use by another copy of the game");
      return;
    }
    opened = open_database(true, why);
  }
  if (opened == Opened::kOk && sqlite3_db_readonly(db_, "main") == 1) {
    close_database();
    log_.write(not_saving_line(kReadOnly, true));
    return;
  }
  if (opened == Opened::kBusy && !in_memory_) {
    // Held with a lock that keeps readers out too: the progress is read from the file's bytes,
    // and every frame with something to save tries the file again.
    close_database();
    bool read = read_image_rows();
    reopen_later_ = true;
    log_.write("store: " + path_.string() + " is locked by another program; progress is " +
               (read ? "shown as saved" : "read once it is free") +
               ", and saving is tried again every frame");
    return;
  }
  if (opened != Opened::kOk) {
    close_database();
    cache_.clear();
    if (in_memory_) {
      log_.write("store: cannot open " + path_.string() + " (" + why +
                 "); progress will not be saved");
      return;
    }
    open_failed(why);
  }
}

// What the file is, when SQLite could not open it for saving. Nothing here may throw: a folder
// the player cannot search or a name too long for the file system are answers like any other.
void SqliteStore::open_failed(const std::string& why) {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  if (error == EACCES || error == EPERM) {
    // Progress is there, but not for this player (a file left root's after one sudo run): it
    // is never shown as a fresh start, nor replaced by one.
    unreadable_ = true;
    log_.write(
        not_saving_line("cannot be read (" + std::string(std::strerror(error)) + ")", false));
    return;
  }
  if (error != 0) {
    log_.write("store: cannot open " + path_.string() + " (" + std::strerror(error) +
               "); progress will not be saved");
    return;
  }
  read_without_saving(writable(path_) ? "cannot be opened for saving (" + why + ")" : kReadOnly);
}

// The lock is taken on the database file itself, not on a name beside it: a second copy that
// reaches the same file through a symbolic or hard link, or another spelling of the path, meets
// the same lock. It is an flock(2) lock, which SQLite's own fcntl(2) locks do not touch; the
// descriptor stays open until SQLite has closed the file, since closing another descriptor of
// the file would drop SQLite's locks with it.
bool SqliteStore::claim_file() {
  release_file();
  for (int tries = 0; tries < kClaimTries; ++tries) {
    std::string ignored;
    create_private_file(path_, ignored);
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened at all has no one to share it with; opening it says why.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      bool held = errno == EWOULDBLOCK;
      ::close(fd);
      return !held;  // a file system without flock leaves nothing to go by
    }
    // Another copy may have moved the file aside between the open and the lock: the lock
    // counts only on the file that has the name now.
    if (store_files::same_file(fd, path_)) {
      lock_fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  return true;
}

void SqliteStore::release_file() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

std::string SqliteStore::set_aside_foreign_journal() {
  // A journal another program is writing right now is its own business, whatever it holds.
  if (!store_files::journal_is_foreign(path_) || store_files::open_elsewhere(path_)) return {};
  std::filesystem::path journal = path_.string() + "-wal", moved;
  std::string why;
  if (!store_files::move_aside(journal, ".foreign-", moved, why))
    return "has beside it " + journal.filename().string() +
           ", the journal of another database, which cannot be moved aside (" + why +
           ") and is left unread";
  log_.write("store: " + journal.string() + " belongs to another database; moved to " +
             moved.string() + ", keeping the progress saved in " + path_.string());
  return {};
}

// The progress as the file holds it, read from its bytes: nothing is ever written to it.
bool SqliteStore::read_without_saving(const std::string& what, bool with_journal) {
  bool read = read_image_rows(with_journal);
  if (!read) unreadable_ = true;
  log_.write(not_saving_line(what, read));
  return read;
}

bool SqliteStore::read_image_rows(bool with_journal) {
  // SQLite keeps the journal beside the file a symbolic link leads to, not beside the link.
  std::error_code error;
  std::filesystem::path file = std::filesystem::canonical(path_, error);
  std::optional<std::string> image = store_files::read_image(error ? path_ : file, with_journal);
  bool read = false;
  if (image && sqlite3_open_v2(kMemoryPath, &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    auto size = static_cast<sqlite3_int64>(image->size());
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image->size() + 1));
    if (bytes) {
      std::memcpy(bytes, image->data(), image->size());
      read = sqlite3_deserialize(db_, "main", bytes, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
             SQLITE_OK;
    }
    std::string why;
    // An empty file is a store that was never written: nothing to read, and nothing wrong.
    read = read && (image->empty() ||
                    (check_integrity(why) == Opened::kOk && load_rows(why) == Opened::kOk));
  }
  close_database();
  if (!read) cache_.clear();
  return read;
}

// The file locked at start may be free now. Its rows are read again, except those this session
// has changed since, which are then saved over them.
void SqliteStore::reopen() {
  std::string why;
  Opened opened = open_database(true, why);
  if (opened == Opened::kBusy) {
    close_database();
    opened = open_database(false, why);
  }
  if (opened == Opened::kOk && sqlite3_db_readonly(db_, "main") != 1) {
    reopen_later_ = false;
    log_.write("store: " + path_.string() + " is free again; saving to it");
    return;
  }
  close_database();
  if (opened != Opened::kBusy) {
    reopen_later_ = false;
    log_.write("store: cannot open " + path_.string() + " (" + why +
               "); progress will not be saved");
  }
}

std::string SqliteStore::not_saving_line(const std::string& what, bool read) const {
  return "store: " + path_.string() + " " + what +
         (read ? "; progress is shown as saved and this copy plays on without saving"
               : "; its progress cannot be read now and this copy plays on without saving, "
                 "leaving the file as it is");
}

SqliteStore::~SqliteStore() {
  commit();
  if (!dirty_.empty() && (db_ || reopen_later_))
    log_.write("store: " + changes(dirty_.size()) + " could not be saved before exit");
  close_database();
  release_file();  // after the database: the next copy may take over
}

SqliteStore::Opened SqliteStore::open_database(bool exclusive, std::string& why) {
  if (!in_memory_ && !create_private_file(path_, why)) return Opened::kFailed;
  if (int rc =
          sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return verdict(rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  // No busy time-out: a frame never waits for another program's lock; the commit is retried by
  // a later frame instead.
  exclusive_ = exclusive;
  if (exclusive) sqlite3_exec(db_, kExclusive, nullptr, nullptr, nullptr);
  // Until the file is known to be good, closing must not delete a -wal found next to it: a
  // damaged file is moved aside together with its journal.
  int keep_wal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
  if (Opened checked = check_integrity(why); checked != Opened::kOk) return checked;

  std::error_code size_error;
  const bool empty_file =
      !in_memory_ && std::filesystem::file_size(path_, size_error) == 0 && !size_error;
  char* message = nullptr;
  int rc = sqlite3_exec(db_, empty_file ? kFirstSetup : kSetup, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return verdict(rc);
  }
  Opened loaded = load_rows(why);
  if (loaded != Opened::kOk) return loaded;
  keep_wal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
  if (sqlite3_db_readonly(db_, "main") == 1) return Opened::kOk;
  begin_journal();
  // From the first frame on a commit is in the OS when it returns, as on every later start.
  if (empty_file) sqlite3_exec(db_, kSynced, nullptr, nullptr, nullptr);
  if (!prepare_statements()) {
    why = sqlite3_errmsg(db_);
    return Opened::kFailed;
  }
  return Opened::kOk;
}

// The journal is emptied into the file at open, and the database's mark read (or made): the
// first commit then begins a fresh journal with the mark in it, which is how a later open tells
// this database's journal from another's.
void SqliteStore::begin_journal() {
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    mark_value_ = static_cast<std::uint32_t>(sqlite3_column_int64(read, 0));
  sqlite3_finalize(read);
  if (mark_value_ == 0) mark_value_ = new_mark();
  mark_next_ = true;
  journal_frames_ = 0;
  sqlite3_wal_hook(db_, count_frames, &journal_frames_);
  if (!in_memory_) journal_ = store_files::file_id(path_.string() + "-wal");
}

SqliteStore::Opened SqliteStore::check_integrity(std::string& why) {
  // A text file or a truncated download opens fine; SQLite only notices on the first read.
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const char* verdict_text =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  bool answered = verdict_text != nullptr;
  bool ok = answered && std::strcmp(verdict_text, "ok") == 0;
  if (!ok) why = answered ? verdict_text : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (ok) return Opened::kOk;
  // A busy or unreadable file is not a damaged one: only a real verdict moves it aside.
  return answered ? Opened::kDamaged : verdict(rc);
}

SqliteStore::Opened SqliteStore::load_rows(std::string& why) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    const unsigned char* key = sqlite3_column_text(select, 0);
    if (!key) continue;
    std::string name(reinterpret_cast<const char*>(key),
                     static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    // A value changed before the file could be read again is this session's, still to save.
    auto entry = cache_.try_emplace(std::move(name)).first;
    if (!entry->second.dirty) entry->second.value = clamp_to_int(sqlite3_column_int64(select, 1));
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? Opened::kOk : verdict(rc);
}

bool SqliteStore::prepare_statements() {
  auto prepare = [&](const std::string& sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
           SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", &begin_) && prepare(kUpsert, &upsert_) &&
         prepare("PRAGMA user_version = " + std::to_string(mark_value_), &mark_) &&
         prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
}

void SqliteStore::close_database() {
  for (sqlite3_stmt** s : {&begin_, &upsert_, &mark_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);  // null is fine
  db_ = nullptr;
}

int SqliteStore::get(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? 0 : it->second.value;
}

void SqliteStore::set(std::string_view key, int value) {
  auto it = cache_.find(key);
  if (it == cache_.end())
    it = cache_.emplace(std::string(key), Entry{value, false}).first;
  else if (it->second.value == value)
    return;
  it->second.value = value;
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(it);
  }
}

std::vector<std::pair<std::string, int>> SqliteStore::entries() const {
  std::vector<std::pair<std::string, int>> out;
  out.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) out.emplace_back(key, entry.value);
  return out;
}

void SqliteStore::commit() {
  if (!dirty_.empty() && !db_ && reopen_later_) reopen();
  if (dirty_.empty() || !db_) return;  // a store that does not save said so once, at start
  if (!in_memory_ && file_moved()) follow_moved_file();
  if (!db_) return;
  int rc = write_dirty();
  if (rc == SQLITE_OK) {
    for (auto it : dirty_) it->second.dirty = false;
    dirty_.clear();
    if (failing_) log_.write("store: saving to " + path_.string() + " works again");
    failing_ = false;
    // Sharing the file, another program may empty the journal at any time: every commit marks.
    mark_next_ = !exclusive_;
    empty_full_journal();
    return;
  }
  // Logged once per outage: the game commits every frame and would otherwise flood the log.
  if (!failing_)
    log_.write("store: cannot save to " + path_.string() + " (" + sqlite3_errstr(rc) +
               "); keeping " + changes(dirty_.size()) + " in memory and retrying every frame");
  failing_ = true;
}

bool SqliteStore::file_moved() {
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

// The file was deleted, or another one put in its place, while the game ran (a cleaner, a
// restored backup, a sync tool): what this session saves would go into a file that no name leads
// to any more, and be gone at exit. Every value this session knows is saved anew: where the file
// was, when its name is free, else beside it, leaving the file now there as it is.
void SqliteStore::follow_moved_file() {
  const std::filesystem::path was = path_;
  struct stat st {};
  const bool replaced = ::stat(was.c_str(), &st) == 0;
  const std::filesystem::path journal = was.string() + "-wal";
  const bool own_journal =
      journal_ != store_files::FileId{} && store_files::file_id(journal) == journal_;
  close_database();
  release_file();
  // What this store's journal beside the name holds is in this session's values, saved anew
  // below; left there, it would be replayed into whatever file has the name now. A journal that
  // came with a replacement is the replacement's own.
  if (own_journal && store_files::file_id(journal) == journal_) ::unlink(journal.c_str());
  if (!replaced) {
    ::unlink((was.string() + "-shm").c_str());
    std::error_code ignored;
    if (was.has_parent_path()) make_private_dirs(was.parent_path(), ignored);
  }
  std::string why;
  const std::filesystem::path aside = store_files::free_name(was.string() + ".kept-");
  std::vector<std::filesystem::path> targets{aside};
  if (!replaced) targets.insert(targets.begin(), was);
  for (const std::filesystem::path& target : targets) {
    path_ = target;
    if (claim_file() && open_database(true, why) == Opened::kOk &&
        sqlite3_db_readonly(db_, "main") != 1) {
      for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (!it->second.dirty) {
          it->second.dirty = true;
          dirty_.push_back(it);
        }
      log_.write("store: " + was.string() + " was " +
                 (replaced ? "replaced by another file" : "deleted") + " while the game ran; " +
                 (target == was ? "saving this session's progress to a new file there"
                                : "leaving it as it is and saving this session's progress to " +
                                      target.string()));
      return;
    }
    close_database();
    release_file();
    if (why.empty()) why = "in use by another copy of the game";
  }
  path_ = was;
  log_.write("store: " + was.string() + " was " + (replaced ? "replaced" : "deleted") +
             " while the game ran and this session's progress cannot be saved anew (" + why +
             "); keeping " + changes(cache_.size()) + " in memory only");
}

void SqliteStore::empty_full_journal() {
  if (journal_frames_ < kJournalFrames) return;
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
      SQLITE_OK) {
    journal_frames_ = 0;
    mark_next_ = true;
  }
}

int SqliteStore::write_dirty() {
  auto step = [](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = step(begin_);
  if (rc != SQLITE_OK) return rc;
  if (mark_next_) rc = step(mark_);
  for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, (*it)->second.value);
    rc = step(upsert_);
  }
  if (rc == SQLITE_OK) rc = step(commit_);
  if (rc != SQLITE_OK) rollback();
  return rc;
}

void SqliteStore::rollback() {
  // Some errors (a full disk) end the transaction on their own.
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
}

}  // namespace platform
