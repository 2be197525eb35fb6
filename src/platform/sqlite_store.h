#pragma once
// Progress on disk: integers by key in one SQLite table, read from a cache, written once per
// frame in a single transaction.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public engine::Store {
 public:
  // `path` is a file (created 0600, its folder 0700) or ":memory:". Never throws: a damaged
  // file is moved aside, and a file that cannot be opened at all leaves a store that plays
  // on without saving; both are logged. So does a file that another copy of the game has
  // open (found by a lock on `path` + ".lock"): that copy's progress is not overwritten.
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
  std::size_t unsaved() const { return dirty_.size(); }

 private:
  struct Entry {
    int value = 0;
    bool dirty = false;
  };
  using Cache = std::map<std::string, Entry, std::less<>>;
  enum class Opened { kOk, kDamaged, kFailed };

  Opened open_database(std::string& why);
  Opened check_integrity(std::string& why);
  Opened load_rows(std::string& why);
  bool prepare_statements();
  void close_database();
  bool claim_file();
  int write_dirty();
  void rollback();

  std::filesystem::path path_;
  bool in_memory_;
  engine::Log& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Cache cache_;
  std::vector<Cache::iterator> dirty_;
  bool failing_ = false;
  int lock_fd_ = -1;  // held while this store saves to the file
};

}  // namespace platform
