/*
 * Checks that a store keeps changes in memory until commit(), then saves them as one encoded text,
 * so the page holds either the whole new frame or the one before it. The storage behind it is a
 * fake with a single value, answers a test can switch to a refusal, and a counter of write
 * attempts. A reload is played by building a second store over the same fake, since construction
 * is when the saved text is read and judged. Trouble shows in what the tests compare: saves(), the
 * log and the notice for the player.
 */
#include "platform/browser_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/fakes.h"

namespace platform {
namespace {

// The page's storage as the browser has it: one value that a write replaces whole or not at
// all, and answers the test chooses (a private window's denial, a full quota).
class OneValueStorage : public PageStorage {
 public:
  StorageAnswer read(std::string& value, bool& present) override {
    // A refusal returns before value and present are touched, so the caller has just the answer to
    // go by. Storage with nothing in it is a different case: kOk with present false.
    if (read_answer != StorageAnswer::kOk) return read_answer;
    present = value_.has_value();
    if (present) value = *value_;
    return StorageAnswer::kOk;
  }
  StorageAnswer write(const std::string& value) override {
    // Counted before the answer is looked at, so refused attempts show in the total too. A refusal
    // leaves value_ as it was, which is what keeps the last whole frame.
    ++writes;
    if (write_answer != StorageAnswer::kOk) return write_answer;
    value_ = value;
    return StorageAnswer::kOk;
  }
  StorageAnswer set_aside(const std::string& value) override {
    aside = value;
    return StorageAnswer::kOk;
  }
  std::optional<std::string> value_;
  std::optional<std::string> aside;
  StorageAnswer read_answer = StorageAnswer::kOk;
  StorageAnswer write_answer = StorageAnswer::kOk;
  int writes = 0;
};

TEST(BrowserStore, FrameWritesLandTogetherAndSurviveAReload) {
  OneValueStorage page;
  engine::RecordingLog log;
  {
    BrowserStore store(page, log);
    store.set("Coin", 300);
    store.set("SlotSortingIndex3", 1);
    EXPECT_FALSE(page.value_.has_value()) << "nothing lands before the frame ends";
    store.commit();
    EXPECT_EQ(page.writes, 1) << "one frame, one write";
    store.commit();
    EXPECT_EQ(page.writes, 1) << "a frame without changes writes nothing";
    store.set("Coin", 300);
    store.commit();
    EXPECT_EQ(page.writes, 1) << "an unchanged value is no change";
  }
  BrowserStore reloaded(page, log);
  EXPECT_EQ(reloaded.get("Coin"), 300);
  EXPECT_EQ(reloaded.get("SlotSortingIndex3"), 1);
  EXPECT_EQ(reloaded.get("Diamond"), 0);
  EXPECT_TRUE(reloaded.saves());
  // The first store found no saved value at all; the empty log shows that such a start is not
  // reported as damage.
  EXPECT_TRUE(log.lines().empty());
}

TEST(BrowserStore, ARefusedWriteLeavesTheLastWholeFrame) {
  OneValueStorage page;
  engine::RecordingLog log;
  BrowserStore store(page, log);
  store.set("Coin", 100);
  store.commit();
  page.write_answer = StorageAnswer::kFull;
  store.set("Coin", 0);
  store.set("SlotSortingIndex3", 1);  // a purchase: coins paid, slot opened
  store.commit();
  EXPECT_EQ(store.get("Coin"), 0) << "play goes on with the frame's values";
  EXPECT_FALSE(store.saves());
  // Reads still answer kOk, so this store sees what the page kept: the first commit, with 100
  // coins and the slot closed, and no mix of the two frames.
  BrowserStore reloaded(page, log);
  EXPECT_EQ(reloaded.get("Coin"), 100) << "the purchase is all there or not at all";
  EXPECT_EQ(reloaded.get("SlotSortingIndex3"), 0);
}

// Storage a browser will not give (a private window) or that is full: play without saving, and
// one notice for the player however many frames follow.
TEST(BrowserStore, UnusableStorageIsToldOnce) {
  struct Case {
    const char* name;
    StorageAnswer read, write;
    const char* said;
  };
  for (const Case& c :
       {Case{"denied at start", StorageAnswer::kDenied, StorageAnswer::kOk, "denies"},
        Case{"full on a write", StorageAnswer::kOk, StorageAnswer::kFull, "full"},
        Case{"denied on a write", StorageAnswer::kOk, StorageAnswer::kDenied, "denies"}}) {
    SCOPED_TRACE(c.name);
    OneValueStorage page;
    page.read_answer = c.read;
    page.write_answer = c.write;
    engine::RecordingLog log;
    BrowserStore store(page, log);
    for (int frame = 0; frame < 5; ++frame) {
      // The value differs in each frame (1 to 5), so every commit has a change to save. With a
      // constant value the later commits would have nothing to write, and the write count would
      // prove nothing.
      store.set("Coin", frame + 1);
      store.commit();
    }
    EXPECT_FALSE(store.saves());
    EXPECT_EQ(store.get("Coin"), 5);
    // The bound is at most one, not exactly one, because a store denied at its first read need not
    // try a write.
    EXPECT_LE(page.writes, 1) << "a refused storage is not asked every frame";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    std::string notice = store.take_notice();
    EXPECT_NE(notice.find("not being saved"), std::string::npos) << notice;
    EXPECT_EQ(store.take_notice(), "") << "said once";
  }
}

// A value that is not a whole progress of this game: set aside, one line, a fresh start that
// saves again.
TEST(BrowserStore, DamagedOrForeignValueIsSetAsideAndPlayGoesOn) {
  std::string good = BrowserStore::encode({{"Coin", 250}, {"Diamond", 3}});
  std::string changed = good;
  // Overwrites the first digit, so 250 becomes 950: same length and still a number, which leaves
  // the checksum to expose the change.
  changed[changed.find("250")] = '9';
  struct Case {
    const char* name;
    std::string value;
  };
  for (const Case& c :
       {Case{"another program's value", "{\"coins\":5}"},
        Case{"cut short", good.substr(0, good.size() / 2)}, Case{"a digit changed", changed},
        Case{"empty", ""},
        Case{"checksum line only", std::string("capsort progress 1\ncheck 0000000000000000\n")}}) {
    SCOPED_TRACE(c.name);
    OneValueStorage page;
    page.value_ = c.value;
    engine::RecordingLog log;
    BrowserStore store(page, log);
    EXPECT_EQ(store.get("Coin"), 0);
    EXPECT_EQ(page.aside, c.value) << "kept, not lost";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("damaged or foreign"), std::string::npos);
    EXPECT_NE(store.take_notice(), "");
    // Unlike refused storage, a damaged value does not stop saving: this commit replaces it, and
    // the second store reads 10 from the new text.
    store.set("Coin", 10);
    store.commit();
    EXPECT_TRUE(store.saves());
    BrowserStore reloaded(page, log);
    EXPECT_EQ(reloaded.get("Coin"), 10);
  }
}

TEST(BrowserStore, EncodingReadsBackEveryValue) {
  std::map<std::string, int, std::less<>> values{
      {"Coin", 2147483647}, {"Negative", -2147483647 - 1}, {"Zero", 0}, {"Name With Space", 7}};
  std::map<std::string, int, std::less<>> back;
  std::string why;
  ASSERT_TRUE(BrowserStore::decode(BrowserStore::encode(values), back, why)) << why;
  EXPECT_EQ(back, values);
  // back still holds the four values from the first decode, so finding it empty afterwards shows
  // that decode replaces the map's contents and does not add to them.
  ASSERT_TRUE(BrowserStore::decode(BrowserStore::encode({}), back, why)) << why;
  EXPECT_TRUE(back.empty());
}

TEST(BrowserStore, KeysThatWouldBreakTheFormAreRefused) {
  OneValueStorage page;
  engine::RecordingLog log;
  BrowserStore store(page, log);
  store.set("a=b", 1);
  store.set("line\nbreak", 1);
  store.set("", 1);
  store.commit();
  // The keys are turned away one by one, with a log line for each of the three, and none enters
  // the store's values; the count staying at 3 after the reload means the second store had nothing
  // to complain of.
  EXPECT_TRUE(store.entries().empty());
  EXPECT_EQ(log.lines().size(), 3u);
  BrowserStore reloaded(page, log);
  EXPECT_EQ(log.lines().size(), 3u) << "what was saved reads back clean";
}

}  // namespace
}  // namespace platform
