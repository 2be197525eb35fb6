#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/fakes.h"
#include "platform/read_only.h"
#include "platform/temp_dir.h"

namespace platform {
namespace {

using platform_test::mode_of;
using platform_test::read_file;
using platform_test::ReadOnly;
using platform_test::TempDir;
using platform_test::write_file;

// A second connection to the same file, as a second copy of the game (or a test) would have.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  int exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // The stored value of `key`, or nullopt-like -1 marker through `found`.
  bool value(const std::string& key, long long& out) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM progress WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    if (found) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return found;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::size_t lines_with(const engine::RecordingLog& log, const std::string& fragment) {
  auto lines = log.lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

std::vector<std::filesystem::path> moved_aside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("progress.db.corrupt-"))
      found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// A game that saves `values` in one frame and is killed before it closes the file: what it saved
// is in the file's -wal journal only.
void save_and_die(const std::filesystem::path& file,
                  const std::vector<std::pair<std::string, int>>& values) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::RecordingLog child_log;
    auto* store = new SqliteStore(file, child_log);  // never destroyed: the kill comes first
    for (const auto& [key, value] : values) store->set(key, value);
    store->commit();
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path db = dir / "progress.db";
  engine::RecordingLog log;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  const std::vector<std::pair<std::string, int>> values = {
      {"Coins", 250}, {"LevelNo", 7}, {"Lowest", INT_MIN}, {"Highest", INT_MAX},
      {"Zero", 0},    {"", 3},        {"ünïcødé key", -1}};
  {
    SqliteStore store(db, log);
    for (const auto& [key, value] : values) store.set(key, value);
    store.commit();
    store.set("Coins", 260);  // written by the destructor's final commit
  }
  SqliteStore reopened(db, log);
  auto expected = values;
  expected[0].second = 260;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reopened.entries(), expected);
  EXPECT_EQ(reopened.get("Coins"), 260);
  EXPECT_EQ(reopened.get("NeverWritten"), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, InMemoryStoreWorksWithoutAFile) {
  SqliteStore store(":memory:", log);
  store.set("Coins", 5);
  store.commit();
  EXPECT_EQ(store.get("Coins"), 5);
  EXPECT_TRUE(store.saving());
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, KilledProcessKeepsTheLastCommittedFrameWhole) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::RecordingLog child_log;
    auto* store = new SqliteStore(db, child_log);  // never destroyed: the kill comes first
    store->set("A", 1);
    store->set("B", 1);
    store->commit();
    store->set("A", 2);
    store->set("B", 2);
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  SqliteStore store(db, log);
  EXPECT_EQ(store.get("A"), 1);
  EXPECT_EQ(store.get("B"), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, FileIsPrivateAndItsNewFolderToo) {
  auto nested = dir / "made" / "here" / "progress.db";
  {
    SqliteStore store(nested, log);
    store.set("Coins", 1);
    store.commit();
    EXPECT_EQ(mode_of(nested), 0600u);
    EXPECT_EQ(mode_of(nested.string() + "-wal"), 0600u);
  }
  EXPECT_EQ(mode_of(dir / "made"), 0700u);
  EXPECT_EQ(mode_of(dir / "made" / "here"), 0700u);
}

TEST_F(SqliteStoreTest, ValuesBeyond32BitsReadClamped) {
  {
    RawDb raw(db);
    ASSERT_EQ(
        raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                 "INSERT INTO progress VALUES('Huge', 1000000000000), ('Tiny', -1000000000000),"
                 "('Text', 'abc'), ('Fine', 42);"),
        SQLITE_OK);
  }
  SqliteStore store(db, log);
  EXPECT_EQ(store.get("Huge"), INT_MAX);
  EXPECT_EQ(store.get("Tiny"), INT_MIN);
  EXPECT_EQ(store.get("Text"), 0);
  EXPECT_EQ(store.get("Fine"), 42);
}

std::string damaged_pages() {
  TempDir scratch;
  auto file = scratch / "whole.db";
  {
    RawDb raw(file);
    raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    raw.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO progress SELECT 'key' || i, i FROM n");
  }
  std::string bytes = read_file(file);
  std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 3 * 4096, '\xAB');
  return bytes;
}

struct DamagedFile {
  const char* name;
  std::string bytes;
  friend void PrintTo(const DamagedFile& f, std::ostream* out) { *out << f.name; }
};

class SqliteStoreDamageTest : public SqliteStoreTest,
                              public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SqliteStoreDamageTest, IsMovedAsideAndAFreshStoreKeepsProgress) {
  const std::string bytes = GetParam().bytes;
  write_file(db, bytes);
  write_file(db.string() + "-wal", "stale journal");
  {
    SqliteStore store(db, log);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.saving());
    store.set("Coins", 9);
  }
  auto moved = moved_aside(dir.path());
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(read_file(moved[0]), bytes);
  // The journal goes with the file, under the same new name, untouched.
  EXPECT_EQ(read_file(moved[0].string() + "-wal"), "stale journal");
  EXPECT_EQ(lines_with(log, "is not a valid database"), 1u);
  EXPECT_EQ(lines_with(log, moved[0].string()), 1u);

  SqliteStore reopened(db, log);
  EXPECT_EQ(reopened.get("Coins"), 9);
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreDamageTest,
                         ::testing::Values(DamagedFile{"Text", "this is not a database\n"},
                                           DamagedFile{"GarbageAfterHeader",
                                                       std::string("SQLite format 3\0", 16) +
                                                           std::string(4000, 'U')},
                                           DamagedFile{"DamagedPages", damaged_pages()}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SqliteStoreTest, PathThatCannotBeOpenedPlaysOnWithoutSaving) {
  write_file(dir / "file", "x");  // a file where the folder should be
  SqliteStore store(dir / "file" / "progress.db", log);
  store.set("Coins", 3);
  store.commit();
  EXPECT_EQ(store.get("Coins"), 3);
  EXPECT_FALSE(store.saving());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("progress will not be saved"), std::string::npos);
  EXPECT_EQ(read_file(dir / "file"), "x");
}

// Another program (a backup tool, the sqlite3 shell) inside a write transaction when the game
// starts: the game reads the progress, and frames it keeps from saving neither wait for it nor
// lose anything.
TEST_F(SqliteStoreTest, AProgramHoldingTheLockAtStartNeverHoldsUpAFrameAndLosesNothing) {
  { SqliteStore(db, log).set("Coins", 10); }
  RawDb other(db);
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  SqliteStore store(db, log);
  EXPECT_EQ(store.get("Coins"), 10);
  store.set("Coins", 20);
  store.set("Slot", 1);
  constexpr int kFrames = 60;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) store.commit();
  // Against the quarter of a second each frame once waited for the lock (15 s in all): a third of
  // that leaves a sanitizer build on a loaded machine room, and still fails a wait per frame.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(store.saving());
  EXPECT_TRUE(store.saves());
  EXPECT_EQ(store.unsaved(), 2u);
  EXPECT_EQ(store.get("Coins"), 20);
  EXPECT_EQ(lines_with(log, "cannot save"), 1u);  // once per outage, not once per frame
  long long coins = 0, slot = 0;
  ASSERT_TRUE(other.value("Coins", coins));
  EXPECT_EQ(coins, 10);
  EXPECT_FALSE(other.value("Slot", slot));  // the frame is all or nothing

  ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
  store.commit();
  EXPECT_TRUE(store.saving());
  EXPECT_EQ(store.unsaved(), 0u);
  EXPECT_EQ(lines_with(log, "works again"), 1u);
  ASSERT_TRUE(other.value("Coins", coins));
  ASSERT_TRUE(other.value("Slot", slot));
  EXPECT_EQ(coins, 20);
  EXPECT_EQ(slot, 1);
}

// Another program holding the file in exclusive locking, which keeps readers out too, until
// it is told to let go.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::filesystem::path& file) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      RawDb db(file);
      int rc = db.exec(
          "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
          "UPDATE progress SET value = 11 WHERE key = 'Coins'; COMMIT;");
      char byte = rc == SQLITE_OK ? 1 : 0;
      (void)!::write(ready_[1], &byte, 1);
      (void)!::read(release_[0], &byte, 1);
      _exit(0);
    }
    char byte = 0;
    holding_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1 && byte == 1;
  }
  ~ExclusiveHolder() { release(); }
  bool holding() const { return holding_; }
  void release() {
    if (pid_ <= 0) return;
    char byte = 1;
    (void)!::write(release_[1], &byte, 1);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
  }

 private:
  pid_t pid_ = -1;
  int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
  bool holding_ = false;
};

// The game shows the progress from the file's bytes, and the first frame after the lock is gone
// saves what the frames before it could not.
TEST_F(SqliteStoreTest, AFileLockedAgainstReadersAtStartIsReadAndSavedOnceFree) {
  { SqliteStore(db, log).set("Coins", 10); }
  {
    ExclusiveHolder other(db);
    ASSERT_TRUE(other.holding());
    SqliteStore store(db, log);
    EXPECT_EQ(store.get("Coins"), 11);  // the other program's change, from its journal
    EXPECT_TRUE(store.saves());
    store.set("Slot", 1);
    for (int i = 0; i < 3; ++i) store.commit();
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.unsaved(), 1u);
    EXPECT_EQ(lines_with(log, "is locked by another program; progress is shown as saved"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);

    other.release();
    store.set("Coins", 12);
    store.commit();
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.unsaved(), 0u);
    EXPECT_EQ(lines_with(log, "is free again"), 1u);
  }
  SqliteStore reopened(db, log);
  EXPECT_EQ(reopened.get("Coins"), 12);
  EXPECT_EQ(reopened.get("Slot"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SqliteStoreTest, FrameWithoutChangesDoesNotTouchTheFile) {
  { SqliteStore(db, log).set("Coins", 10); }
  // With the write lock taken elsewhere, any attempt to write would fail and be logged.
  RawDb other(db);
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  SqliteStore store(db, log);
  store.set("Coins", 10);  // same value: nothing to write
  store.commit();
  EXPECT_EQ(store.unsaved(), 0u);
  EXPECT_TRUE(store.saving());
  EXPECT_TRUE(log.lines().empty());
  other.exec("ROLLBACK");
}

// Once the game has the file, SQLite's locks on it are its own for the session: a committing
// frame takes none, and no other program can start a write in between.
TEST_F(SqliteStoreTest, WhileTheGameHasTheFileItKeepsSqlitesLocks) {
  SqliteStore store(db, log);
  store.set("Coins", 10);
  store.commit();
  RawDb other(db);
  EXPECT_EQ(other.exec("BEGIN IMMEDIATE") & 0xff, SQLITE_BUSY);
  store.set("Coins", 11);
  store.commit();
  EXPECT_TRUE(store.saving());
  EXPECT_EQ(store.unsaved(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

// A store the game may read but not write shows the progress as saved, plays on in memory, says
// so once, and leaves the file as it was.
struct ReadOnlyCase {
  const char* name;
  bool folder;        // the folder read-only (else the file alone)
  bool left_journal;  // the last session was killed: its last frame is in the -wal only
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }
};

class SqliteStoreReadOnlyTest : public SqliteStoreTest,
                                public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SqliteStoreReadOnlyTest, ShowsTheSavedProgressAndPlaysOnWithoutSaving) {
  const ReadOnlyCase c = GetParam();
  const auto folder = dir / "saves";
  const auto file = folder / "progress.db";
  { SqliteStore(file, log).set("Coin", 5); }
  if (c.left_journal) save_and_die(file, {{"Diamond", 2}});
  std::vector<std::filesystem::path> paths;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (!c.folder ? e.path() == file : true) paths.push_back(e.path());
  if (c.folder) paths.push_back(folder);
  const std::string before = read_file(file);
  {
    ReadOnly read_only(paths);
    if (!read_only.ok()) GTEST_SKIP() << "this file system cannot make files read-only";
    SqliteStore store(file, log);
    EXPECT_EQ(store.get("Coin"), 5);
    EXPECT_EQ(store.get("Diamond"), c.left_journal ? 2 : 0);
    EXPECT_FALSE(store.saves());
    store.set("Coin", 900);
    store.commit();
    EXPECT_EQ(store.get("Coin"), 900);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("can be read but not written; progress is shown as saved"),
              std::string::npos)
        << log.lines()[0];
  }
  EXPECT_EQ(read_file(file), before);
  SqliteStore after(file, log);
  EXPECT_EQ(after.get("Coin"), 5);
}

INSTANTIATE_TEST_SUITE_P(Stores, SqliteStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"File", false, false},
                                           ReadOnlyCase{"Folder", true, false},
                                           ReadOnlyCase{"FolderWithAJournalLeft", true, true}),
                         [](const auto& info) { return info.param.name; });

// Another database's journal next to this one (copied or restored beside it): SQLite would
// replay its pages over this database, and later writes would land on other keys.
TEST_F(SqliteStoreTest, AJournalOfAnotherDatabaseIsMovedAsideAndTheFilesOwnProgressKept) {
  { SqliteStore(db, log).set("Coin", 5); }
  const auto other = dir / "other" / "progress.db";
  save_and_die(other, {{"ConsentAd", 1}, {"Diamond", 40}, {"Mode", 1}});
  const std::string foreign = read_file(other.string() + "-wal");
  write_file(db.string() + "-wal", foreign);
  {
    SqliteStore store(db, log);
    EXPECT_EQ(store.entries(), (std::vector<std::pair<std::string, int>>{{"Coin", 5}}));
    EXPECT_TRUE(store.saves());
    store.set("Coin", 777);
  }
  ASSERT_EQ(lines_with(log, "belongs to another database"), 1u);
  std::vector<std::filesystem::path> kept;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("progress.db-wal.foreign-"))
      kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_file(kept[0]), foreign);  // kept as it was, for whoever wants it back
  EXPECT_EQ(lines_with(log, kept[0].string()), 1u);
  SqliteStore reopened(db, log);
  EXPECT_EQ(reopened.entries(), (std::vector<std::pair<std::string, int>>{{"Coin", 777}}));
  EXPECT_EQ(log.lines().size(), 1u);
}

// The store's own journals, however the last session ended, are never taken for foreign ones.
TEST_F(SqliteStoreTest, ItsOwnJournalIsReplayedAfterEveryKindOfEnd) {
  save_and_die(db, {{"Coin", 1}});               // a new file, killed
  save_and_die(db, {{"Coin", 2}});               // an old file whose journal was replayed, killed
  { SqliteStore(db, log).set("Coin", 3); }       // closed cleanly
  save_and_die(db, {{"Coin", 4}, {"Mode", 1}});  // and killed again
  SqliteStore store(db, log);
  EXPECT_EQ(store.get("Coin"), 4);
  EXPECT_EQ(store.get("Mode"), 1);
  EXPECT_TRUE(log.lines().empty());
}

// A second copy of the game on the file the first one has open (and SQLite's locks with it):
// it reads what the first copy has saved, journal included, and writes nothing.
TEST_F(SqliteStoreTest, ASecondCopyReadsTheFirstCopysProgressAndSavesNothing) {
  SqliteStore first(db, log);
  first.set("Coin", 100);
  first.commit();
  {
    engine::RecordingLog second_log;
    SqliteStore second(db, second_log);
    EXPECT_EQ(second.get("Coin"), 100);
    EXPECT_FALSE(second.saves());
    second.set("Coin", 1);
    second.commit();
    EXPECT_EQ(lines_with(second_log, "in use by another copy of the game"), 1u);
  }
  first.set("Diamond", 3);
  first.commit();
  EXPECT_TRUE(first.saving());
  EXPECT_EQ(first.get("Coin"), 100);
}

}  // namespace
}  // namespace platform
