// The game on a store that misbehaves, end to end through capsort console: a file that is not a
// database, a folder it may not write, a full disk, a second copy of the game on the same file.
// Each gets one clear log line, play goes on, and no saved value is lost or damaged.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/read_only.h"
#include "reliability/child_process.h"
#include "reliability/frame_journal.h"

namespace reliability {
namespace {

constexpr auto kLimit = std::chrono::seconds(60);

struct Console {
  Outcome outcome;
  std::vector<nlohmann::json> answers;
  // The value the last `get KEY` answered.
  int value(const std::string& key) const {
    int v = -1;
    for (const auto& a : answers)
      if (a.value("key", "") == key && a.contains("value")) v = a["value"].get<int>();
    return v;
  }
};

std::vector<nlohmann::json> parse_lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(text);
  std::string l;
  while (std::getline(lines, l)) out.push_back(nlohmann::json::parse(l, nullptr, false));
  return out;
}

Console console(const std::filesystem::path& store, const std::string& script,
                const ScratchDir& scratch, std::vector<std::string> prefix = {}) {
  std::vector<std::string> argv = std::move(prefix);
  for (const char* a : {CAPSORT_BINARY, "console", "--store"}) argv.push_back(a);
  argv.push_back(store.string());
  Console c;
  c.outcome = run_program(argv, script, scratch.path(), kLimit);
  c.answers = parse_lines(c.outcome.out);
  return c;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void expect_played(const Console& c) {
  EXPECT_FALSE(c.outcome.timed_out);
  EXPECT_EQ(c.outcome.signal, 0);
  EXPECT_EQ(c.outcome.exit_code, 0) << c.outcome.err;
  for (const auto& a : c.answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
}

TEST(StoreFaultsTest, FileThatIsNotADatabaseIsMovedAsideAndANewOneKeepsPlay) {
  ScratchDir dir;
  const auto store = dir / "progress.db";
  write_text(store, "these are not the bytes of a database\n");
  Console first = console(store, "set Coin 500\nget Coin\nquit\n", dir);
  expect_played(first);
  EXPECT_EQ(count(first.outcome.err, "is not a valid database"), 1u) << first.outcome.err;
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("progress.db.corrupt-", 0) == 0)
      kept |= read_text(e.path()) == "these are not the bytes of a database\n";
  EXPECT_TRUE(kept) << "the damaged file is kept as it was";
  EXPECT_EQ(console(store, "get Coin\nquit\n", dir).value("Coin"), 500);
}

TEST(StoreFaultsTest, FolderThatTakesNoWritesShowsTheProgressPlaysOnWithoutSavingAndLosesNothing) {
  ScratchDir dir;
  const auto folder = dir / "saves";
  const auto store = folder / "progress.db";
  expect_played(console(store, "set Coin 300\nquit\n", dir));
  {
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(folder)) paths.push_back(e.path());
    paths.push_back(folder);  // last: its files cannot be changed once it is
    platform_test::ReadOnly read_only(paths);
    if (!read_only.ok()) GTEST_SKIP() << "this file system cannot make a folder read-only";
    Console c = console(store, "get Coin\nset Coin 900\nget Coin\nframes 10\nquit\n", dir);
    expect_played(c);
    EXPECT_EQ(c.answers.front().value("value", -1), 300);  // the progress, not a fresh install
    EXPECT_EQ(c.value("Coin"), 900);                       // and play goes on in memory
    EXPECT_EQ(count(c.outcome.err, "can be read but not written"), 1u) << c.outcome.err;
    EXPECT_EQ(count(c.outcome.err, "store: "), 1u) << c.outcome.err;
  }
  FileState file = read_store_file(store.string());
  EXPECT_EQ(file.integrity, "ok");
  EXPECT_EQ(file.rows["Coin"], 300);
}

// A store in a folder the player cannot search, or under a name too long for the file system:
// the real program once ended on an uncaught "filesystem error" with exit code 1. It plays on
// without saving, says so in one store line, and the progress in the folder stays as it was.
TEST(StoreFaultsTest, UnsearchableFolderOrOverlongNamePlaysWithoutSavingAndSaysSoOnce) {
  // In the shared memory folder, which another player may pass through (the test's own temporary
  // folder is its owner's alone).
  ScratchDir dir(ScratchDir::Place::kMemory);
  const auto folder = dir / "saves";
  const auto kept = folder / "progress.db";
  expect_played(console(kept, "set Coin 300\nquit\n", dir));
  // Root searches every folder: the game then runs as another player (nobody).
  std::vector<std::string> other_player;
  if (::geteuid() == 0) {
    if (::access("/usr/bin/setpriv", X_OK) != 0)
      GTEST_SKIP() << "no setpriv to play as another user";
    other_player = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0600), 0);  // not searchable
  const struct {
    const char* what;
    std::filesystem::path store;
    std::vector<std::string> prefix;
    const char* says;
  } cases[] = {
      {"unsearchable folder", kept, other_player, "cannot be read (Permission denied)"},
      {"name over 255 bytes", dir / (std::string(300, 'p') + ".db"), {}, "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Console played = console(c.store, "get Coin\nset Coin 5\nget Coin\nquit\n", dir, c.prefix);
    expect_played(played);
    EXPECT_EQ(played.answers.front().value("value", -1), 0);
    EXPECT_EQ(played.value("Coin"), 5);  // play goes on in memory
    EXPECT_EQ(count(played.outcome.err, "store: "), 1u) << played.outcome.err;
    EXPECT_EQ(count(played.outcome.err, c.says), 1u) << played.outcome.err;
    EXPECT_EQ(played.outcome.err.find("filesystem error"), std::string::npos);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  FileState file = read_store_file(kept.string());
  EXPECT_EQ(file.integrity, "ok");
  EXPECT_EQ(file.rows["Coin"], 300);
}

// Writes past the size limit fail as on a full disk; the signal that would end the program
// is ignored, as a game that writes through SQLite's error codes must be able to.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() { old_ = ::signal(SIGXFSZ, SIG_IGN); }
  ~FileSizeSignalIgnored() { ::signal(SIGXFSZ, old_); }

 private:
  sighandler_t old_;
};

TEST(StoreFaultsTest, FullDiskIsLoggedOnceWhilePlayGoesOnAndSavedFramesStayWhole) {
  if (::access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit";
  ScratchDir dir;
  const auto store = dir / "progress.db";
  constexpr int kWrites = 300;
  std::string script = "set Diamond 7\n";
  for (int i = 1; i <= kWrites; ++i) script += "set Coin " + std::to_string(i) + "\n";
  script += "get Coin\nquit\n";
  Console full;
  {
    FileSizeSignalIgnored ignored;
    full = console(store, script, dir, {"/usr/bin/prlimit", "--fsize=65536"});
  }
  expect_played(full);
  EXPECT_EQ(full.value("Coin"), kWrites);
  EXPECT_EQ(count(full.outcome.err, "cannot save to"), 1u) << full.outcome.err;

  FileState file = read_store_file(store.string());
  EXPECT_EQ(file.integrity, "ok");
  EXPECT_EQ(file.rows["Diamond"], 7);
  EXPECT_GE(file.rows["Coin"], 1);
  EXPECT_LT(file.rows["Coin"], kWrites) << "the limit never bit";
}

// The second copy reaches the file by the same path, or by another name for the same file: the
// lock is the file's, so whatever the name, exactly one copy saves.
struct SecondName {
  const char* name;
  std::filesystem::path (*make)(const std::filesystem::path& store);
  // The first copy's latest frames are in the journal beside its name; a hard link has another
  // name, and so shows the file as the first copy last emptied its journal into it.
  bool sees_journal;
  friend void PrintTo(const SecondName& n, std::ostream* out) { *out << n.name; }
};

const SecondName kSecondNames[] = {
    {"SamePath", [](const std::filesystem::path& store) { return store; }, true},
    {"SymbolicLink",
     [](const std::filesystem::path& store) {
       auto alias = store.parent_path() / "alias.db";
       std::filesystem::create_symlink(store.filename(), alias);
       return alias;
     },
     true},
    {"HardLink",
     [](const std::filesystem::path& store) {
       auto alias = store.parent_path() / "hard.db";
       std::filesystem::create_hard_link(store, alias);
       return alias;
     },
     false},
};

class StoreSecondCopyTest : public ::testing::TestWithParam<SecondName> {};

TEST_P(StoreSecondCopyTest, SaysSoAndCannotUndoTheFirstCopysSpending) {
  ScratchDir dir;
  const auto store = dir / "progress.db";
  expect_played(console(store, "set Coin 1100\nquit\n", dir));
  const auto second_name = GetParam().make(store);
  const auto fifo = dir / "first.in";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int feed = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // read-write: never blocks, never EOF
  ASSERT_GE(feed, 0);
  ChildProcess first({CAPSORT_BINARY, "console", "--store", store.string()}, fifo,
                     dir / "first.out", dir / "first.err");
  auto say = [&](const std::string& line) {
    ASSERT_EQ(::write(feed, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  };
  say("set Coin 500\n");  // spent
  // Its answer means its store is open and the value saved.
  // Its start-up takes seconds in a sanitizer build on a loaded machine: the whole limit.
  const auto give_up = std::chrono::steady_clock::now() + kLimit;
  while (read_text(dir / "first.out").empty() && std::chrono::steady_clock::now() < give_up)
    if (first.wait_for(std::chrono::milliseconds(10))) break;  // it ended: no answer to come
  ASSERT_FALSE(read_text(dir / "first.out").empty()) << read_text(dir / "first.err");

  // The second copy's picture is its own business; what it must not do is save it.
  Console second =
      console(second_name, "get Coin\nset Coin 1100\nset Diamond 9\nget Coin\nquit\n", dir);
  expect_played(second);
  if (GetParam().sees_journal) {
    EXPECT_EQ(second.answers.front().value("value", -1), 500);  // it sees the progress
  }
  EXPECT_EQ(count(second.outcome.err, "in use by another copy of the game"), 1u)
      << second.outcome.err;
  EXPECT_EQ(second.value("Coin"), 1100);  // and plays on

  say("set Diamond 3\nquit\n");
  auto status = first.wait_for(kLimit);
  ::close(feed);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(read_text(dir / "first.err").find("another copy"), std::string::npos);

  Console after = console(store, "get Coin\nget Diamond\nquit\n", dir);
  EXPECT_EQ(after.value("Coin"), 500);
  EXPECT_EQ(after.value("Diamond"), 3);
}

INSTANTIATE_TEST_SUITE_P(Names, StoreSecondCopyTest, ::testing::ValuesIn(kSecondNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
