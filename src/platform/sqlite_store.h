#pragma once
// Progress on disk: integers by key in one SQLite table, read from a cache, written once per
// frame in a single transaction.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services.h"
#include "platform/store_files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public engine::Store {
 public:
  // `path` is a file (created 0600, its folder 0700) or ":memory:". Never throws, and never
  // waits on another program: every case below is logged once and play goes on.
  // - A damaged file is moved aside and a fresh one begun; a -wal journal that belongs to
  //   another database is moved aside and the file's own progress kept.
  // - A file that can be read but not written (its folder or the file itself read-only), or
  //   that another copy of the game has open (found by a lock on the file itself, whatever name
  //   it was reached by), is read as it is and nothing is saved: the other copy's progress is
  //   not overwritten. A foreign -wal journal that cannot be moved aside is left unread.
  // - A file another program holds locked is read (from its bytes when the lock keeps readers
  //   out); frames it keeps from saving keep their changes and are saved by a later frame.
  // - A file deleted or replaced while the game runs is noticed by the next frame that saves:
  //   said once, and every value saved anew (where it was, or beside a replacement).
  // - A file that cannot be read at all leaves a store that plays on without saving, and says
  //   that the progress cannot be read (read_progress()), never that there is none.
  SqliteStore(const std::filesystem::path& path, engine::Log& log);
  ~SqliteStore() override;  // commits what is left, then closes
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int get(std::string_view key) const override;
  void set(std::string_view key, int value) override;
  void commit() override;
  std::vector<std::pair<std::string, int>> entries() const override;

  void flush() { commit(); }
  bool saving() const { return db_ != nullptr && !failing_; }  // false while writes are held
  // False for the whole session when the progress will not be saved at all (read-only, in use
  // by another copy, unreadable): what the front end tells the player.
  bool saves() const { return db_ != nullptr || reopen_later_; }
  std::size_t unsaved() const { return dirty_.size(); }
  // False when there is saved progress this copy could not read (a file it may not open): what
  // is shown then is not the player's progress, and the front end says so.
  bool read_progress() const { return !unreadable_; }

 private:
  struct Entry {
    int value = 0;
    bool dirty = false;
  };
  using Cache = std::map<std::string, Entry, std::less<>>;
  enum class Opened { kOk, kDamaged, kBusy, kFailed };
  static Opened verdict(int rc);  // what a failed SQLite call says of the file

  Opened open_database(bool exclusive, std::string& why);
  Opened check_integrity(std::string& why);
  Opened load_rows(std::string& why);
  void begin_journal();
  bool prepare_statements();
  void close_database();
  bool claim_file();
  void release_file();
  std::string set_aside_foreign_journal();  // why a foreign journal is still there, or empty
  void open_failed(const std::string& why);
  bool read_without_saving(const std::string& what, bool with_journal = true);
  bool read_image_rows(bool with_journal = true);
  void reopen();
  std::string not_saving_line(const std::string& what, bool read) const;
  bool file_moved();
  void follow_moved_file();
  int write_dirty();
  void empty_full_journal();
  void rollback();

  std::filesystem::path path_;
  bool in_memory_;
  engine::Log& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* mark_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Cache cache_;
  std::vector<Cache::iterator> dirty_;
  bool failing_ = false;
  bool reopen_later_ = false;     // the file was locked at start: opened by a later frame
  bool unreadable_ = false;       // progress was there but could not be read
  bool exclusive_ = false;        // SQLite's own lock held for the whole session
  std::uint32_t mark_value_ = 0;  // this database's mark, rewritten into each fresh journal
  bool mark_next_ = false;        // the next commit begins a journal (or SQLite's lock is shared)
  int journal_frames_ = 0;
  int lock_fd_ = -1;             // held while this store saves to the file
  store_files::FileId journal_;  // the -wal this store writes, told apart from one put there
};

}  // namespace platform
