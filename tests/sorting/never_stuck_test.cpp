// No player is stuck, charged twice or paid twice: a skipped tutorial grants what it teaches, a
// replayed one builds its board without selling its slot again, a bought slot stays bought and
// plays on later levels, and a level pays for its completion once.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "core/amount.h"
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
  // A line of play from the board as it stands into a board with no move left, fewer than
  // `needed` matches in, lifting only from slots that take a tap now.
  std::optional<std::vector<board::Move>> line_to_dead_end(int needed) {
    auto& m = manager();
    std::vector<bool> sources;
    for (const auto& r : m.report_slots()) sources.push_back(r.tappable);
    auto line = board::line_to_dead_end(stacks(), needed, sources,
                                        [&m](int a, int b) { return m.SameColour(a, b); });
    if (line.empty()) return std::nullopt;
    return line;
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
  EXPECT_EQ(text("GridUnlockText[1]"), core::FormatAmount(500));  // what its own tutorial takes
  EXPECT_TRUE(lock_takes_taps(3));
}

}  // namespace
}  // namespace sorting_test

namespace sorting_test {
namespace {

constexpr std::array<int, 4> kPowerUpLevels = {5, 8, 10, 15};

bool overlaps(const engine::Object& a, const engine::Object& b) {
  const engine::Vec3 p = a.position(), q = b.position();
  return std::abs(p.x - q.x) < (a.visual.width + b.visual.width) / 2 &&
         std::abs(p.y - q.y) < (a.visual.height + b.visual.height) / 2;
}

// In every level without a power-up, a purchase of a slot whose caps are random can lead the
// play into a board with no move below the goal: it is told at once, and the free restart keeps
// the bought slot, charges nothing and wins the level.
TEST_F(NeverStuck, ADeadBoardAfterAPurchaseIsToldAndTheFreeRestartWinsTheLevel) {
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    if (std::find(kPowerUpLevels.begin(), kPowerUpLevels.end(), level) != kPowerUpLevels.end())
      continue;
    SCOPED_TRACE("level index " + std::to_string(level));
    const int goal = sorting::level_row(level).goal;
    std::optional<std::vector<board::Move>> line;
    // The bought caps are random: a few visits, each buying slots 6 up until a line is found.
    for (int visit = 0; visit < 4 && !line; ++visit) {
      arrive_at(level, expected_before(level), 1000000);
      build_board(level);
      if (!lock_shown(6) || !lock_takes_taps(6)) break;
      for (int s = 6; s < sorting::kSlotCount && !line; ++s) {
        game.tap(indexed("SlotLayout", s) + "/2");
        ASSERT_EQ(game.key(keys::SlotSortingIndex[s]), 1);
        line = line_to_dead_end(goal);
      }
    }
    if (!line) {
      // The first level's tutorial steers every tap and its goal is two matches: no slot bought
      // there opens a way into a dead end.
      EXPECT_EQ(level, 0) << "no line of play into a dead board";
      continue;
    }
    for (board::Move mv : *line) {
      EXPECT_FALSE(shown("DeadBoardPanel")) << "told before the board was dead";
      move(mv.from, mv.to);
    }
    ASSERT_LT(game.key(keys::SortingMatchCap), goal);
    EXPECT_TRUE(shown("DeadBoardPanel")) << "a dead board not told";
    EXPECT_TRUE(manager().BoardDead());
    // The message leaves the board it speaks of in sight.
    for (int s = 0; s < sorting::kSlotCount; ++s) {
      if (!shown(indexed("Slot", s))) continue;
      EXPECT_FALSE(overlaps(game.obj("DeadBoardPanel"), game.obj(indexed("Slot", s))))
          << "the message hides slot " << s;
    }

    std::array<int, sorting::kSlotCount> owned{};
    for (int s = 0; s < sorting::kSlotCount; ++s) owned[s] = game.key(keys::SlotSortingIndex[s]);
    const int coins = game.key(keys::Coin), diamonds = game.key(keys::Diamond);
    game.press("DeadBoardPanel/RestartBtn");
    game.eng.step();
    game.eng.step();
    ASSERT_EQ(manager().LevelIndex, level);
    build_board(level);
    for (int s = 0; s < sorting::kSlotCount; ++s)
      EXPECT_EQ(game.key(keys::SlotSortingIndex[s]), owned[s]) << "slot " << s;
    EXPECT_EQ(game.key(keys::Coin), coins) << "the restart charged or granted coins";
    EXPECT_FALSE(shown("DeadBoardPanel"));
    EXPECT_EQ(game.key(keys::SortingMatchCap), 0);
    ASSERT_EQ(play(goal), goal) << "the restarted board does not allow its goal";
    game.eng.run_for(3.0);
    EXPECT_EQ(game.key(keys::Diamond), diamonds + 1);
    EXPECT_TRUE(shown("CompletePanel"));
  }
}

}  // namespace
}  // namespace sorting_test

namespace sorting_test {
namespace {

// The tutorials' coins, by the level that sells the slot.
const std::map<int, int> kGrants = {{1, 400}, {4, 1000}, {13, 3000}, {16, 3000}};

TEST_F(NeverStuck, EveryPadlockShowsWhatATapOnItTakes) {
  struct Lock {
    int level, slot;
  };
  const Lock locks[] = {{1, 4}, {4, 3}, {13, 0}, {16, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}};
  for (const Lock& l : locks) {
    SCOPED_TRACE("slot " + std::to_string(l.slot) + " in level index " + std::to_string(l.level));
    arrive_at(l.level, expected_before(l.level), 200000);
    engine::Object* lock = &game.obj(indexed("SlotLayout", l.slot) + "/2");
    ASSERT_FALSE(lock->children().empty());
    const std::string label = board::text_of(lock->children().front());
    const int before = game.key(keys::Coin);
    game.tap(indexed("SlotLayout", l.slot) + "/2");
    ASSERT_EQ(game.key(keys::SlotSortingIndex[l.slot]), 1);
    const int grant = kGrants.contains(l.level) ? kGrants.at(l.level) : 0;
    EXPECT_EQ(label, core::FormatAmount(before + grant - game.key(keys::Coin)));
  }
}

// A tutorial's coins come with the sale of its slot: entering and leaving pays nothing, the sale
// pays them once, and a replay of the level pays nothing again.
TEST_F(NeverStuck, ATutorialsCoinsArePaidOnceWithItsSlot) {
  for (auto [slot, level] : kSoldIn) {
    SCOPED_TRACE("level index " + std::to_string(level));
    arrive_at(level, expected_before(level), 20000);
    for (int visit = 0; visit < 3; ++visit) {
      EXPECT_EQ(game.key(keys::Coin), 20000) << "visit " << visit;
      game.load(kScene);
    }
    const int price = manager().PriceCharged(slot);
    game.tap(indexed("SlotLayout", slot) + "/2");
    ASSERT_EQ(game.key(keys::SlotSortingIndex[slot]), 1);
    EXPECT_EQ(game.key(keys::Coin), 20000 - price + kGrants.at(level));
    const int after_sale = game.key(keys::Coin);
    game.load(kScene);
    EXPECT_EQ(game.key(keys::Coin), after_sale) << "the replay paid the grant again";
  }
}

// While a tutorial waits for its own slot no other padlock sells: the board comes only with it.
TEST_F(NeverStuck, TheOpenThisSlotTutorialSellsNoOtherPadlock) {
  arrive_at(13, expected_before(13), 100000);
  game.tap("SlotLayout[6]/2");  // the same price as slot 0's
  EXPECT_EQ(game.key(keys::SlotSortingIndex[6]), 0);
  EXPECT_EQ(game.key(keys::Coin), 100000);
  game.tap("SlotLayout[0]/2");
  EXPECT_EQ(game.key(keys::SlotSortingIndex[0]), 1);
  EXPECT_FALSE(stacks().at(0).empty());
  game.tap("SlotLayout[6]/2");  // with the board up, the others sell again
  EXPECT_EQ(game.key(keys::SlotSortingIndex[6]), 1);
}

// Once the goal is reached the level is paid at once, so leaving before its panel keeps it, and
// Skip and New cap are gone; a skip paid after that buys nothing more.
TEST_F(NeverStuck, AWonLevelIsPaidAtOnceAndItsSkipAndNewCapAreGone) {
  for (const char* how : {"goal", "new cap"}) {
    SCOPED_TRACE(how);
    arrive_at(3, expected_before(3), 0);
    EXPECT_TRUE(shown("SkipLevelBtn"));
    EXPECT_TRUE(shown("ProCapBtn"));
    const int diamonds = game.key(keys::Diamond);
    if (std::string(how) == "goal") {
      ASSERT_EQ(play(sorting::level_row(3).goal), sorting::level_row(3).goal);
    } else {
      manager().call("Level15CapUnlock");
      game.eng.step();
    }
    EXPECT_EQ(game.key(keys::Diamond), diamonds + 1) << "not paid when won";
    EXPECT_EQ(game.key(keys::SortingLevelLock), 4);
    EXPECT_FALSE(shown("SkipLevelBtn"));
    EXPECT_FALSE(shown("ProCapBtn"));
    EXPECT_FALSE(shown("CompletePanel"));
    manager().call("SkipLevel");  // a video that ends now
    game.eng.step();
    EXPECT_EQ(manager().LevelIndex, 3) << "a skip after the win moved on";
    // Leaving before the panel opens: what was paid stays.
    manager().call("WarningPanelOn");
    game.press("BackHome");
    game.eng.run_for(3.0);
    EXPECT_EQ(game.key(keys::Diamond), diamonds + 1);
    EXPECT_EQ(game.key(keys::SortingLevelLock), 4);
  }
}

// A skipped band's fifth level still awards the band's character.
TEST_F(NeverStuck, ASkippedFifthLevelAwardsItsCharacter) {
  const std::array<std::string_view, sorting::kBandCount> collected = {
      keys::DinosourUnlock, keys::PandaUnlock,    keys::PenguinUnlock,
      keys::TigerUnlock,    keys::ElephantUnlock, keys::LoinUnlock};
  for (int band = 0; band < sorting::kBandCount; ++band) {
    const int level = band * 5 + 4;
    SCOPED_TRACE("level index " + std::to_string(level));
    arrive_at(level, expected_before(level), 0);
    ASSERT_EQ(game.key(collected[static_cast<std::size_t>(band)]), 0);
    manager().call("SkipLevel");
    game.eng.step();
    EXPECT_EQ(game.key(collected[static_cast<std::size_t>(band)]), 1);
  }
}

}  // namespace
}  // namespace sorting_test
