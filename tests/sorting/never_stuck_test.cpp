// No player is stuck, charged twice or paid twice: a skipped tutorial grants what it teaches, a
// replayed one builds its board without selling its slot again, a bought slot stays bought and
// plays on later levels, and a level pays for its completion once.
#include <array>
#include <utility>

#include "sorting/power_up_table.h"
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

// Tutorial slots and the level that sells each.
constexpr std::array<std::pair<int, int>, 4> kSoldIn = {{{4, 1}, {3, 4}, {0, 13}, {5, 16}}};
// Levels whose action or goal adds a colour: the slot purchases of levels 1 and 4, the gifts,
// and the goal of level 14.
constexpr std::array<int, 7> kColourLevels = {1, 4, 6, 11, 14, 18, 23};

std::string indexed(const char* name, int i) {
  return std::string(name) + "[" + std::to_string(i) + "]";
}

class NeverStuck : public SortingTest {
 protected:
  struct Progress {
    std::array<int, sorting::kSlotCount> slots{};
    int colours = 0;
  };
  // What a player who played every level before `level` in order holds on reaching it.
  static Progress expected_before(int level) {
    Progress p;
    p.slots[1] = p.slots[2] = 1;
    for (auto [slot, sold_in] : kSoldIn) p.slots[slot] = level > sold_in ? 1 : 0;
    p.colours = 1;
    for (int l : kColourLevels) p.colours += level > l ? 1 : 0;
    return p;
  }
  Progress held() {
    Progress p;
    for (int s = 0; s < sorting::kSlotCount; ++s) p.slots[s] = game.key(keys::SlotSortingIndex[s]);
    p.colours = game.key(keys::SortingMaterialPref);
    return p;
  }
  void arrive_at(int level, const Progress& p, int coins) {
    for (int s = 0; s < sorting::kSlotCount; ++s)
      game.store.set(keys::SlotSortingIndex[s], p.slots[s]);
    game.store.set(keys::SortingMaterialPref, p.colours);
    game.store.set(keys::SortingLevelIndex, level);
    game.store.set(keys::SortingLevelLock, level);
    game.store.set(keys::Coin, coins);
    game.load(kScene);
  }

  bool board_up() {
    for (const auto& s : stacks())
      if (!s.empty()) return true;
    return false;
  }
  // What the level asks before its board appears, done as a player does it.
  void build_board(int level) {
    const sorting::LevelRow& row = sorting::level_row(level);
    switch (row.built_by) {
      case sorting::BuiltBy::AtOnce:
        break;
      case sorting::BuiltBy::SlotUnlock:
        if (!board_up())
          game.tap(
              indexed("SlotLayout", sorting::start_arg(row, sorting::StartAction::UnlockButton)) +
              "/2");
        break;
      case sorting::BuiltBy::PowerUp:
        game.press(
            indexed("AnimalBtn", sorting::start_arg(row, sorting::StartAction::PowerUpStock)));
        break;
      case sorting::BuiltBy::Gift:
        game.press(indexed("CapGiftList", sorting::start_arg(row, sorting::StartAction::ShowGift)));
        game.eng.run_for(4.1);
        break;
    }
    game.eng.step();
  }
  int allowed() {
    auto& m = manager();
    return board::solve(stacks(), [&m](int a, int b) { return m.SameColour(a, b); }).matches;
  }
  bool lock_shown(int s) { return shown(indexed("SlotLayout", s) + "/2"); }
  bool lock_takes_taps(int s) {
    return board::tappable(&game.obj(indexed("SlotLayout", s) + "/2"));
  }
};

// The levels that teach something, or whose goal adds a colour.
constexpr std::array<int, 13> kTeachingLevels = {1, 4, 5, 6, 8, 10, 11, 13, 14, 15, 16, 18, 23};

TEST_F(NeverStuck, ASkippedLevelLeavesWhatPlayingItWouldAndTheNextBoardAllowsItsGoal) {
  for (int level : kTeachingLevels) {
    SCOPED_TRACE("level index " + std::to_string(level));
    arrive_at(level, expected_before(level), 0);
    manager().call("SkipLevel");
    game.eng.step();
    game.eng.step();  // the next screen is set up
    ASSERT_EQ(manager().LevelIndex, level + 1);
    const Progress want = expected_before(level + 1), got = held();
    EXPECT_EQ(got.slots, want.slots);
    EXPECT_EQ(got.colours, want.colours);
    build_board(level + 1);
    EXPECT_GE(allowed(), sorting::level_row(level + 1).goal);
  }
}

TEST_F(NeverStuck, AReplayedLevelBuildsItsBoardAndSellsNothingAgain) {
  const Progress everything = expected_before(sorting::kLevelCount);
  for (int coins : {100000, 0}) {
    for (int level : kTeachingLevels) {
      SCOPED_TRACE("level index " + std::to_string(level) + " with " + std::to_string(coins));
      arrive_at(level, everything, coins);
      game.store.set(keys::SortingLevelLock, 29);
      const int after_start = game.key(keys::Coin);
      build_board(level);
      EXPECT_GE(allowed(), sorting::level_row(level).goal);
      EXPECT_EQ(game.key(keys::Coin), after_start) << "charged for a slot the player owns";
      for (auto [slot, sold_in] : kSoldIn) {
        EXPECT_FALSE(lock_shown(slot)) << slot;
        EXPECT_FALSE(lock_takes_taps(slot)) << slot;
      }
    }
  }
}

TEST_F(NeverStuck, ATutorialReachedWithTooFewCoinsStillSellsItsSlot) {
  for (auto [slot, level] : kSoldIn) {
    SCOPED_TRACE("level index " + std::to_string(level));
    arrive_at(level, expected_before(level), 0);
    build_board(level);
    EXPECT_EQ(game.key(keys::SlotSortingIndex[slot]), 1);
    EXPECT_GE(allowed(), sorting::level_row(level).goal);
  }
}

TEST_F(NeverStuck, ProgressMissingAPassedTutorialsSlotGetsItOnTheNextScreen) {
  // Kept from a skip of level 1 that granted nothing: slot 4 closed, one colour behind.
  Progress old = expected_before(4);
  old.slots[4] = 0;
  old.colours -= 1;
  arrive_at(4, old, 0);
  EXPECT_EQ(game.key(keys::SlotSortingIndex[4]), 1);
  EXPECT_EQ(game.key(keys::SortingMaterialPref), expected_before(4).colours);
  build_board(4);
  EXPECT_GE(allowed(), sorting::level_row(4).goal);
}

TEST_F(NeverStuck, ABoughtSlotStaysOpenFilledAndUnsoldOnTheNextLevel) {
  arrive_at(2, expected_before(2), 100000);
  game.tap("SlotLayout[6]/2");
  const int after_purchase = game.key(keys::Coin);
  ASSERT_LT(after_purchase, 100000);
  EXPECT_EQ(slot(6).size(), 4u);
  game.tap("SlotLayout[6]/2");  // a second tap on the spot where the lock stood
  EXPECT_EQ(game.key(keys::Coin), after_purchase);

  manager().call("TabToContinue");
  game.eng.step();
  game.eng.step();
  ASSERT_EQ(manager().LevelIndex, 3);
  EXPECT_EQ(game.key(keys::SlotSortingIndex[6]), 1);
  EXPECT_EQ(slot(6).size(), 4u);
  EXPECT_TRUE(tappable(6));
  EXPECT_FALSE(lock_shown(6));
  EXPECT_FALSE(shown("SlotLayout[6]/1"));
  game.tap("SlotLayout[6]/2");
  EXPECT_EQ(game.key(keys::Coin), after_purchase);
  EXPECT_GE(allowed(), sorting::level_row(3).goal);
}

TEST_F(NeverStuck, ASlotBoughtBeforeTheBoardGetsItsCapsWithTheBoard) {
  // Level 6 holds no colours until its gift opens.
  arrive_at(6, expected_before(6), 100000);
  game.tap("SlotLayout[7]/2");
  EXPECT_EQ(game.key(keys::SlotSortingIndex[7]), 1);
  EXPECT_FALSE(lock_shown(7));
  EXPECT_TRUE(slot(7).empty());
  build_board(6);
  EXPECT_EQ(slot(7).size(), 4u);
  EXPECT_EQ(slot(3).size(), 4u) << "the level's own slots keep their board";
  EXPECT_GE(allowed(), sorting::level_row(6).goal);
}

TEST_F(NeverStuck, EveryLevelStaysWinnableWithTheBoughtSlotsOpen) {
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    Progress p = expected_before(level);
    for (int s = 6; s < sorting::kSlotCount; ++s) p.slots[s] = 1;
    arrive_at(level, p, 0);
    build_board(level);
    for (int s = 6; s < sorting::kSlotCount; ++s) EXPECT_EQ(slot(s).size(), 4u) << s;
    EXPECT_GE(allowed(), sorting::level_row(level).goal);
  }
}

TEST_F(NeverStuck, TheRewardedCapAndTheGoalMatchCompleteTheLevelOnce) {
  arrive_at(2, expected_before(2), 0);
  const int goal = sorting::level_row(2).goal;
  ASSERT_EQ(play(goal - 1), goal - 1);
  manager().call("CapGift6");  // the rewarded "New cap", its 2 s running
  ASSERT_EQ(play(1), 1);       // and the goal's match, whose panel comes 2 s later
  game.eng.run_for(12.0);
  EXPECT_EQ(game.key(keys::Diamond), 1);
  EXPECT_EQ(game.key(keys::SortingLevelLock), 3);
  int completions = 0;
  for (auto& e : game.analytics.event_names()) completions += e == "MissionComplete_2";
  EXPECT_EQ(completions, 1);
}

TEST_F(NeverStuck, LocksShowAPriceOnlyWhereATapBuys) {
  arrive_at(2, expected_before(2), 100000);
  EXPECT_FALSE(lock_shown(4)) << "slot 4 was bought in level 2";
  EXPECT_FALSE(shown("SlotLayout[4]/1"));
  EXPECT_EQ(text("GridUnlockText[1]"), "Level 5");   // slot 3
  EXPECT_EQ(text("GridUnlockText[2]"), "Level 14");  // slot 0
  EXPECT_EQ(text("GridUnlockText[3]"), "Level 17");  // slot 5
  EXPECT_EQ(text("SlotPrice[6]"), "5.0K $");         // sold on every level
  const int coins = game.key(keys::Coin);
  game.tap("SlotLayout[3]/2");
  EXPECT_EQ(game.key(keys::Coin), coins);

  arrive_at(4, expected_before(4), 0);
  EXPECT_EQ(text("GridUnlockText[1]"), "1.5K $");  // its own tutorial sells slot 3
  EXPECT_TRUE(lock_takes_taps(3));
}

}  // namespace
}  // namespace sorting_test
