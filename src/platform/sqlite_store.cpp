#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/data_dir.h"

namespace platform {
namespace {

// A second copy of the game on the same file holds the write lock for a few milliseconds per
// frame; waiting this long rides that out without freezing our own frame for long.
constexpr int kBusyTimeoutMs = 250;
constexpr std::size_t kDirtyReserve = 64;  // a frame's writes fit without growing the list
constexpr mode_t kFileMode = 0600;
constexpr const char* kMemoryPath = ":memory:";
constexpr const char* kLockSuffix = ".lock";

// WAL with synchronous=NORMAL: a commit is in the OS once COMMIT returns, so a killed process
// keeps every finished frame; only a power cut can drop the last few, never half of one.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
constexpr const char* kSelectAll = "SELECT key, value FROM progress";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool is_damage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int clamp_to_int(sqlite3_int64 v) {
  constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
  constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

std::string changes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " change" : " changes");
}

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// SQLite gives its -wal and -shm files the permissions of the database file, so creating
// that one private is enough.
bool create_private_file(const std::filesystem::path& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return true;
  why = std::strerror(errno);
  return false;
}

// The damaged file keeps its -wal and -shm companions under the same new name, so the set
// can still be opened together by anyone who wants to look at it.
bool move_aside(const std::filesystem::path& path, std::filesystem::path& moved, std::string& why) {
  std::string base = path.string() + ".corrupt-" + utc_stamp();
  moved = base;
  for (int n = 2; std::filesystem::exists(moved); ++n) moved = base + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(path, moved, error);
  if (error) {
    why = error.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = path.string() + suffix;
    if (std::filesystem::exists(companion, error))
      std::filesystem::rename(companion, moved.string() + suffix, error);
  }
  return true;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& path, engine::Log& log)
    : path_(path), in_memory_(path == kMemoryPath), log_(log) {
  dirty_.reserve(kDirtyReserve);
  std::string why;
  Opened opened = open_database(why);
  if (opened == Opened::kDamaged) {
    close_database();
    cache_.clear();
    std::filesystem::path moved;
    std::string move_why;
    if (in_memory_ || !move_aside(path_, moved, move_why)) {
      log_.write("store: " + path_.string() + " is not a valid database (" + why +
                 ") and could not be moved aside (" + move_why + "); progress will not be saved");
      return;
    }
    log_.write("store: " + path_.string() + " is not a valid database (" + why + "); moved to " +
               moved.string() + " and starting fresh");
    opened = open_database(why);
  }
  if (opened != Opened::kOk) {
    close_database();
    log_.write("store: cannot open " + path_.string() + " (" + why +
               "); progress will not be saved");
    return;
  }
  // A second copy of the game saving its own, older picture of the progress over the first
  // copy's would undo the first copy's purchases; it reads the progress and saves nothing.
  if (!in_memory_ && !claim_file()) {
    close_database();
    log_.write("store: " + path_.string() +
               " is in use by another copy of the game; this copy plays on without saving");
  }
}

bool SqliteStore::claim_file() {
  std::string lock = path_.string() + kLockSuffix;
  lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  // Without a lock file (a folder that takes no new file) there is nothing to share with.
  if (lock_fd_ < 0) return true;
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(lock_fd_);
  lock_fd_ = -1;
  return false;
}

SqliteStore::~SqliteStore() {
  commit();
  if (!dirty_.empty())
    log_.write("store: " + changes(dirty_.size()) + " could not be saved before exit");
  close_database();
  if (lock_fd_ >= 0) ::close(lock_fd_);  // after the database: the next copy may take over
}

SqliteStore::Opened SqliteStore::open_database(std::string& why) {
  if (!in_memory_) {
    std::error_code error;
    if (path_.has_parent_path() && !make_private_dirs(path_.parent_path(), error)) {
      why = error.message();
      return Opened::kFailed;
    }
    if (!create_private_file(path_, why)) return Opened::kFailed;
  }
  if (int rc =
          sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return is_damage(rc) ? Opened::kDamaged : Opened::kFailed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known to be good, closing must not delete a -wal found next to it: a
  // damaged file is moved aside together with its journal.
  int keep_wal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
  if (Opened checked = check_integrity(why); checked != Opened::kOk) return checked;

  char* message = nullptr;
  int rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return is_damage(rc) ? Opened::kDamaged : Opened::kFailed;
  }
  Opened loaded = load_rows(why);
  if (loaded != Opened::kOk) return loaded;
  keep_wal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep_wal);
  if (!prepare_statements()) {
    why = sqlite3_errmsg(db_);
    return Opened::kFailed;
  }
  return Opened::kOk;
}

SqliteStore::Opened SqliteStore::check_integrity(std::string& why) {
  // A text file or a truncated download opens fine; SQLite only notices on the first read.
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const char* verdict =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  bool answered = verdict != nullptr;
  bool ok = answered && std::strcmp(verdict, "ok") == 0;
  if (!ok) why = answered ? verdict : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (ok) return Opened::kOk;
  // A busy or unreadable file is not a damaged one: only a real verdict moves it aside.
  return (answered || is_damage(rc)) ? Opened::kDamaged : Opened::kFailed;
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
    cache_[std::move(name)] = Entry{clamp_to_int(sqlite3_column_int64(select, 1)), false};
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  if (rc == SQLITE_DONE) return Opened::kOk;
  return is_damage(rc) ? Opened::kDamaged : Opened::kFailed;
}

bool SqliteStore::prepare_statements() {
  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", &begin_) && prepare(kUpsert, &upsert_) &&
         prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
}

void SqliteStore::close_database() {
  for (sqlite3_stmt** s : {&begin_, &upsert_, &commit_, &rollback_}) {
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
  if (dirty_.empty() || !db_) return;  // a store that never opened said so once, at start
  int rc = write_dirty();
  if (rc == SQLITE_OK) {
    for (auto it : dirty_) it->second.dirty = false;
    dirty_.clear();
    if (failing_) log_.write("store: saving to " + path_.string() + " works again");
    failing_ = false;
    return;
  }
  // Logged once per outage: the game commits every frame and would otherwise flood the log.
  if (!failing_)
    log_.write("store: cannot save to " + path_.string() + " (" + sqlite3_errstr(rc) +
               "); keeping " + changes(dirty_.size()) + " in memory and retrying every frame");
  failing_ = true;
}

int SqliteStore::write_dirty() {
  auto step = [](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = step(begin_);
  if (rc != SQLITE_OK) return rc;
  for (auto it : dirty_) {
    const std::string& key = it->first;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, it->second.value);
    rc = step(upsert_);
    if (rc != SQLITE_OK) break;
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
