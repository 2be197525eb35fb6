// The progress file in the states a player's machine can leave it in: one this player may not
// read, a read-only folder with another database's journal beside the file, the file deleted or
// replaced while the game runs, a folder that cannot be searched, a name too long for the file
// system. For each: what the game shows, what it logs (one line), and what is kept on disk.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fakes.h"
#include "platform/read_only.h"
#include "platform/sqlite_store.h"
#include "platform/temp_dir.h"

namespace platform {
namespace {

using platform_test::read_file;
using platform_test::ReadOnly;
using platform_test::TempDir;
using platform_test::write_file;
using Rows = std::map<std::string, long long>;

constexpr uid_t kOtherUser = 65534;  // nobody: a player who is not the file's owner

// The rows of a database file as SQLite reads it, journal included; empty when it cannot be read.
Rows rows_of(const std::filesystem::path& file) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return rows;
}

void save(const std::filesystem::path& file, const Rows& rows) {
  engine::RecordingLog log;
  SqliteStore store(file, log);
  for (const auto& [key, value] : rows) store.set(key, static_cast<int>(value));
}

// A game that saves `rows` in one frame and is killed before it closes the file: what it saved
// is in the file's -wal journal only.
void save_and_die(const std::filesystem::path& file, const Rows& rows) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::RecordingLog log;
    auto* store = new SqliteStore(file, log);  // never destroyed: the kill comes first
    for (const auto& [key, value] : rows) store->set(key, static_cast<int>(value));
    store->commit();
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
}

// What a session on the store showed and logged.
struct Seen {
  int coin = -1;
  bool read = false;   // read_progress()
  bool saves = false;  // saves()
  std::vector<std::string> log;
};

std::string encode(const Seen& s) {
  std::string out = std::to_string(s.coin) + ' ' + (s.read ? '1' : '0') + (s.saves ? '1' : '0');
  for (const auto& l : s.log) out += '\n' + l;
  return out;
}

Seen decode(const std::string& text) {
  Seen s;
  std::istringstream in(text);
  std::string flags, line;
  in >> s.coin >> flags;
  s.read = flags.size() == 2 && flags[0] == '1';
  s.saves = flags.size() == 2 && flags[1] == '1';
  std::getline(in, line);
  while (std::getline(in, line)) s.log.push_back(line);
  return s;
}

// Runs `session` as a player who does not own the files: root reads every file whatever its
// mode, so root runs it in a child that has become another user. Nothing when that is not
// possible here (a user namespace that maps no other user).
std::optional<Seen> as_other_player(const std::function<std::optional<Seen>()>& session) {
  if (::geteuid() != 0) return session();
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
      _exit(3);
    std::optional<Seen> seen = session();
    if (!seen) _exit(4);
    std::string text = encode(*seen);
    (void)!::write(out[1], text.data(), text.size());
    _exit(0);
  }
  ::close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return decode(text);
}

// The player's own folder, owned by the player who runs the session.
void give_to_other_player(const std::filesystem::path& folder) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
  }
}

struct StoreCase {
  const char* name;
  // Makes the store and the state it is found in; returns the path the game is given.
  std::function<std::filesystem::path(const std::filesystem::path& dir)> before;
  // The session: opens the store, plays, and says what it saw (nothing: it cannot be set up here).
  std::function<std::optional<Seen>(const std::filesystem::path& store)> session;
  bool other_player;   // the session runs as a player who does not own the file
  int shown_coin;      // what the game shows
  bool shown_as_read;  // the progress could be read (false: the front end says it cannot)
  const char* logged;  // the one store line, in part
  std::function<void(const std::filesystem::path& dir, const std::filesystem::path& store)> kept;
  friend void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }
};

// Opens the store, shows "Coin", tries to save a purchase, and closes it.
std::optional<Seen> play(const std::filesystem::path& store) {
  engine::RecordingLog log;
  Seen seen;
  {
    SqliteStore s(store, log);
    seen.coin = s.get("Coin");
    seen.read = s.read_progress();
    seen.saves = s.saves();
    s.set("Coin", 1);
    s.commit();
  }
  seen.log = log.lines();
  return seen;
}

// Plays with the file taken away by `act` between two frames that save.
std::optional<Seen> play_while(const std::filesystem::path& store,
                               const std::function<void(const std::filesystem::path&)>& act) {
  engine::RecordingLog log;
  Seen seen;
  {
    SqliteStore s(store, log);
    seen.coin = s.get("Coin");
    s.set("Diamond", 3);
    s.commit();
    act(store);
    s.set("Coin", 250);
    s.commit();
    s.set("Coin", 260);  // and a frame after the one that noticed
    s.commit();
    seen.read = s.read_progress();
    seen.saves = s.saving();
  }
  seen.log = log.lines();
  return seen;
}

std::filesystem::path kept_beside(const std::filesystem::path& store) {
  for (const auto& e : std::filesystem::directory_iterator(store.parent_path()))
    if (e.path().filename().string().starts_with(store.filename().string() + ".kept-"))
      return e.path();
  return {};
}

const std::string kForeignNote = "the journal of another database";

const StoreCase kCases[] = {
    {"UnreadableFile",
     [](const std::filesystem::path& dir) {
       give_to_other_player(dir);
       auto store = dir / "progress.db";
       save(store, {{"Coin", 300}});
       // Left root's by one sudo run: the player may neither read nor write it.
       if (::geteuid() != 0) {
         EXPECT_EQ(::chmod(store.c_str(), 0), 0);
       }
       return store;
     },
     play, true, 0, false, "cannot be read (Permission denied)",
     [](const std::filesystem::path&, const std::filesystem::path& store) {
       ::chmod(store.c_str(), 0600);
       EXPECT_EQ(rows_of(store), (Rows{{"Coin", 300}}));
     }},
    {"UnsearchableFolder",
     [](const std::filesystem::path& dir) {
       auto folder = dir / "saves";
       auto store = folder / "progress.db";
       save(store, {{"Coin", 300}});
       give_to_other_player(dir);
       if (::geteuid() == 0) {
         EXPECT_EQ(::chown(folder.c_str(), 0, 0), 0);
       }
       EXPECT_EQ(::chmod(folder.c_str(), 0600), 0);  // readable, but not searchable
       return store;
     },
     play, true, 0, false, "cannot be read (Permission denied)",
     [](const std::filesystem::path& dir, const std::filesystem::path& store) {
       ::chmod((dir / "saves").c_str(), 0700);
       EXPECT_EQ(rows_of(store), (Rows{{"Coin", 300}}));
     }},
    {"NameLongerThanTheFileSystemTakes",
     [](const std::filesystem::path& dir) { return dir / (std::string(256, 'p') + ".db"); }, play,
     false, 0, true, "(File name too long); progress will not be saved",
     [](const std::filesystem::path& dir, const std::filesystem::path&) {
       EXPECT_TRUE(std::filesystem::is_empty(dir));
     }},
    {"ReadOnlyFolderWithAForeignJournal",
     [](const std::filesystem::path& dir) {
       auto store = dir / "saves" / "progress.db";
       save(store, {{"Coin", 5}});
       auto other = dir / "other" / "progress.db";
       save_and_die(other, {{"Coin", 9000}, {"Diamond", 40}});
       write_file(store.string() + "-wal", read_file(other.string() + "-wal"));
       return store;
     },
     [](const std::filesystem::path& store) {
       std::vector<std::filesystem::path> paths;
       for (const auto& e : std::filesystem::directory_iterator(store.parent_path()))
         paths.push_back(e.path());
       paths.push_back(store.parent_path());
       ReadOnly read_only(paths);
       return read_only.ok() ? play(store) : std::nullopt;
     },
     false, 5, true, kForeignNote.c_str(),
     [](const std::filesystem::path& dir, const std::filesystem::path& store) {
       EXPECT_EQ(read_file(store.string() + "-wal"), read_file(dir / "other" / "progress.db-wal"));
     }},
    {"DeletedWhileRunning",
     [](const std::filesystem::path& dir) {
       auto store = dir / "progress.db";
       save(store, {{"Coin", 200}});
       return store;
     },
     [](const std::filesystem::path& store) {
       return play_while(store, [](const std::filesystem::path& s) { std::filesystem::remove(s); });
     },
     false, 200, true, "was deleted while the game ran; saving this session's progress",
     [](const std::filesystem::path&, const std::filesystem::path& store) {
       EXPECT_EQ(rows_of(store), (Rows{{"Coin", 260}, {"Diamond", 3}}));
     }},
    {"ReplacedWhileRunning",
     [](const std::filesystem::path& dir) {
       auto store = dir / "progress.db";
       save(store, {{"Coin", 200}});
       save(dir / "backup" / "progress.db", {{"Coin", 7}});
       return store;
     },
     [](const std::filesystem::path& store) {
       return play_while(store, [](const std::filesystem::path& s) {
         std::filesystem::rename(s.parent_path() / "backup" / "progress.db", s);
       });
     },
     false, 200, true, "was replaced by another file while the game ran; leaving it as it is",
     [](const std::filesystem::path&, const std::filesystem::path& store) {
       EXPECT_EQ(rows_of(store), (Rows{{"Coin", 7}}));  // the file put there, untouched
       auto kept = kept_beside(store);
       ASSERT_FALSE(kept.empty());
       EXPECT_EQ(rows_of(kept), (Rows{{"Coin", 260}, {"Diamond", 3}}));
     }},
};

class StoreCasesTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreCasesTest, ShowsWhatCanBeShownSaysSoOnceAndKeepsTheProgress) {
  const StoreCase& c = GetParam();
  // In the shared memory folder, which every user may pass through: the test's own temporary
  // folder is its owner's alone, and another player could not reach the store inside it.
  TempDir dir(TempDir::Place::kMemory);
  const auto store = c.before(dir.path());
  std::optional<Seen> seen =
      c.other_player ? as_other_player([&] { return c.session(store); }) : c.session(store);
  if (!seen) GTEST_SKIP() << "cannot be set up here (no other user, or no read-only folder)";
  EXPECT_EQ(seen->coin, c.shown_coin);
  EXPECT_EQ(seen->read, c.shown_as_read);
  std::string log;
  for (const auto& l : seen->log) log += l + '\n';
  ASSERT_EQ(seen->log.size(), 1u) << log;
  EXPECT_NE(seen->log[0].find(c.logged), std::string::npos) << log;
  EXPECT_EQ(seen->log[0].find("shown as saved"),
            seen->read ? seen->log[0].find("shown as saved") : std::string::npos)
      << "progress that could not be read is never said to be shown";
  c.kept(dir.path(), store);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreCasesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second copy of the game reaching the same file by another name: the lock is on the file, so
// whatever the name, exactly one copy saves.
struct OtherName {
  const char* name;
  std::function<std::filesystem::path(const std::filesystem::path& store)> make;
};

const OtherName kOtherNames[] = {
    {"SamePath", [](const auto& store) { return store; }},
    {"SymbolicLink",
     [](const auto& store) {
       auto alias = store.parent_path() / "alias.db";
       std::filesystem::create_symlink(store, alias);
       return alias;
     }},
    {"HardLink",
     [](const auto& store) {
       auto alias = store.parent_path() / "hard.db";
       std::filesystem::create_hard_link(store, alias);
       return alias;
     }},
    {"RoundaboutPath",
     [](const auto& store) {
       std::filesystem::create_directory(store.parent_path() / "sub");
       return store.parent_path() / "sub" / ".." / store.filename();
     }},
};

class StoreOtherNameTest : public ::testing::TestWithParam<OtherName> {};

TEST_P(StoreOtherNameTest, ASecondCopyOnAnotherNameOfTheFileSavesNothing) {
  TempDir dir;
  const auto store = dir / "progress.db";
  save(store, {{"Coin", 1100}});
  const auto alias = GetParam().make(store);
  engine::RecordingLog first_log, second_log;
  {
    SqliteStore first(store, first_log);
    first.set("Coin", 500);  // spent
    first.commit();
    {
      SqliteStore second(alias, second_log);
      EXPECT_FALSE(second.saves());
      second.set("Coin", 1100);  // its older picture, spent again
      second.commit();
    }
    first.set("Diamond", 2);
    first.commit();
    EXPECT_TRUE(first.saving());
  }
  ASSERT_EQ(second_log.lines().size(), 1u);
  EXPECT_NE(second_log.lines()[0].find("in use by another copy of the game"), std::string::npos)
      << second_log.lines()[0];
  EXPECT_TRUE(first_log.lines().empty());
  EXPECT_EQ(rows_of(store), (Rows{{"Coin", 500}, {"Diamond", 2}}));
}

INSTANTIATE_TEST_SUITE_P(Names, StoreOtherNameTest, ::testing::ValuesIn(kOtherNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
