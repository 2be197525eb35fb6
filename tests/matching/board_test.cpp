// The matching board: a fresh install, the colour list, the slot fillers and the refills.
#include <algorithm>
#include <set>

#include "board/board_model.h"
#include "engine/widgets.h"
#include "matching_fixture.h"
#include "play/colour_table.h"

using FreshInstall = MatchingTest;

// Nothing is written to the store before this load, so the keys checked here hold what the screen
// sets up by itself. Slots 0 to 3 start open and filled, and slots 4 to 10 start locked.
TEST_F(FreshInstall, OpensSlotsZeroToThreeWithFourCapsOfTheFirstThreeColours) {
  for (int s = 0; s < 4; ++s) {
    auto caps = stack(s);
    EXPECT_EQ(caps.size(), 4u) << "slot " << s;
    for (int c : caps) EXPECT_TRUE(c >= 0 && c <= 2) << "slot " << s << " colour " << c;
    EXPECT_EQ(game.key(k::SlotIndex[s]), 1);
    EXPECT_TRUE(slot(s).get<engine::TapTarget>()->enabled);
  }
  for (int s = 4; s < 11; ++s) {
    EXPECT_TRUE(stack(s).empty()) << "slot " << s;
    EXPECT_FALSE(slot(s).get<engine::TapTarget>()->enabled);
    // Child 0 of a SlotLayout object is a cover: it shows while the slot is locked and is hidden
    // once the slot is open, as slot 0 shows below.
    EXPECT_TRUE(game.obj("SlotLayout[" + std::to_string(s) + "]/0").active());
  }
  EXPECT_FALSE(game.obj("SlotLayout[0]/0").active());
  EXPECT_EQ(game.key(k::GridLayout), 3);
  EXPECT_EQ(game.key(k::MaterialPref), 3);
  EXPECT_EQ(game.key(k::MatchBombDestroy), 1);
  EXPECT_EQ(game.key(k::DealFirstTime), 1);
  // The first-entry grant of 2 deals is overwritten by the score refresh.
  EXPECT_EQ(game.key(k::DealStock), 5);
  EXPECT_EQ(m().DealStockText->text, "5");
  EXPECT_EQ(m().AnimalText[0]->text, "1");
  EXPECT_EQ(m().CoinText->text, "0.0$");
  EXPECT_EQ(m().GridUnlockText[0]->text, "500.0$");
  // A price in the thousands is shortened, so 12000 reads "12.0K $", while the 500 of the first
  // lock is written out.
  EXPECT_EQ(m().GridUnlockText[6]->text, "12.0K $");
  EXPECT_TRUE(game.log.contains("OpenWorldStart_"));
}

TEST_F(FreshInstall, ReportsTheBoardForTheConsole) {
  auto report = m().report_slots();
  // This has to be an ASSERT: the lines below index the report, and a short one would be read past
  // its end.
  ASSERT_EQ(report.size(), 11u);
  EXPECT_TRUE(report[0].open && report[0].tappable);
  EXPECT_EQ(report[0].caps, stack(0));
  EXPECT_FALSE(report[4].open || report[4].tappable);
  EXPECT_EQ(m().report_selected(), -1);
}

// The keys go in through before_load because the board is built from them during the load; setting
// them in the test body would come too late for the first fill.
struct StoredBoard : MatchingTest {
  void before_load() override {
    game.store.set(k::GridLayout, 2);
    game.store.set(k::MaterialPref, 30);
    game.store.set(k::SlotIndex[6], 1);  // slot 6 open, slots 4 and 5 closed
  }
};

TEST_F(StoredBoard, KeepsAStoredLayoutOfTwoAndFillsOnlyOpenSlots) {
  EXPECT_EQ(game.key(k::GridLayout), 2);
  // A stored 30 comes back as 23, so the load cuts a value that is too high down to 23 and writes
  // it back.
  EXPECT_EQ(game.key(k::MaterialPref), 23);
  EXPECT_TRUE(stack(4).empty());
  EXPECT_TRUE(stack(5).empty());
  EXPECT_EQ(stack(6).size(), 4u);
  EXPECT_FALSE(game.obj("SlotLayout[6]/2").active());  // lock cover 3 hidden too
}

// The all-colours list holds each colour once, at most ten, and always the last colour won (22):
// drawn from 0..21 alone, the player who won it would never see it.
TEST(AllColoursBoard, UsesAtMostTenColoursAndAlwaysTheLastColourWon) {
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    matching::Manager::ResetStatics();
    TestGame game(seed);
    game.store.set(k::MaterialPref, 23);
    game.load("2_CapsGamePlayOpen");
    auto& list = matching::Manager::ins->CapMaterial;
    std::set<int> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size()) << "each colour once";
    EXPECT_LE(list.size(), 10u);
    EXPECT_EQ(distinct.count(22), 1u) << "seed " << seed;
  }
}

// Every board built on entering the screen (a fresh install, or the reload after a new cap) has a
// move, shows the colour collected last and more than one colour, whatever the seed.
TEST(BuiltBoard, HasAMoveTheNewestColourAndMoreThanOneColour) {
  for (int pref : {3, 4, 5, 9, 22, 23}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      matching::Manager::ResetStatics();
      TestGame game(seed);
      game.store.set(k::MaterialPref, pref);
      game.load("2_CapsGamePlayOpen");
      auto& m = *matching::Manager::ins;
      const board::Board& b = m.Play().board();
      const std::string where =
          "MaterialPref " + std::to_string(pref) + ", seed " + std::to_string(seed);
      EXPECT_TRUE(board::has_move(b, m.TotalMaterial->matcher())) << where;
      std::set<int> colours;
      for (const auto& slot : b.slots) colours.insert(slot.caps.begin(), slot.caps.end());
      EXPECT_EQ(colours.count(m.NewestColour()), 1u) << where;
      EXPECT_GE(colours.size(), 2u) << where;
      EXPECT_GE(std::ranges::count(m.CapMaterial, m.NewestColour()), 1) << where;
    }
  }
  matching::Manager::ResetStatics();
}

// With MaterialPref at 3 the list gets 3 + 1 = 4 entries from colours 0 to 2, so at least one
// colour appears twice. That differs from the board with every colour in play, where the entries
// are distinct.
TEST_F(FreshInstall, ColourListDrawsPrefPlusOneTimesFromTheColoursInPlay) {
  EXPECT_EQ(m().CapMaterial.size(), 4u);
  for (int c : m().CapMaterial) EXPECT_TRUE(c >= 0 && c < 3);
}

// RemoveM takes size / 2 + 1 entries in whole numbers: 4 entries lose 3 and keep 1, 5 lose 3 and
// keep 2, and a single entry is removed. An empty list has to stay empty rather than be trimmed
// below zero.
TEST_F(FreshInstall, RemoveMTrimsHalfTheListPlusOne) {
  struct Case {
    std::vector<int> list;
    std::size_t left;
  };
  for (const Case& c :
       {Case{{}, 0}, Case{{1}, 0}, Case{{1, 2, 3, 4}, 1}, Case{{1, 2, 3, 4, 5}, 2}}) {
    m().CapMaterial = c.list;
    m().RemoveM();
    EXPECT_EQ(m().CapMaterial.size(), c.left) << "from " << c.list.size();
  }
}

using Refills = MatchingTest;

TEST_F(Refills, GridFillRefillsEveryEmptyOpenSlotOnly) {
  set_stack(1, {});
  set_stack(3, {});
  game.eng.step();
  m().GridFill();
  EXPECT_EQ(stack(1).size(), 4u);
  EXPECT_EQ(stack(3).size(), 4u);
  EXPECT_EQ(stack(0).size(), 4u);
  EXPECT_TRUE(stack(4).empty());
}

TEST_F(Refills, GridCheckWaitsForSlotsZeroToThreeToBeEmpty) {
  for (int s : {4, 5}) {
    game.store.set(k::SlotIndex[s], 1);
    m().Play().open(s);
  }
  game.store.set(k::GridLayout, 5);
  for (int s = 0; s < 3; ++s) set_stack(s, {});
  set_stack(5, {0, 1});
  m().GridCheck();  // slot 3 still holds caps
  EXPECT_EQ(stack(5).size(), 2u);
  set_stack(3, {});
  game.eng.step();
  m().GridCheck();
  for (int s = 0; s < 5; ++s) EXPECT_EQ(stack(s).size(), 4u) << "slot " << s;
  // An open slot that still held caps is topped up to four, never past.
  EXPECT_EQ(stack(5).size(), 4u);
  EXPECT_EQ(stack(5)[0], 0);
  EXPECT_EQ(stack(5)[1], 1);
}

// A filler tops a slot up below what it holds, in the places the caps would stand in a full
// stack; a full slot takes nothing.
TEST_F(Refills, AFillerTopsASlotUpToFourBelowWhatItHolds) {
  set_stack(2, {1});
  // The filler names count from one while slots count from zero: Grid3 serves slot 2, and Grid2
  // below serves slot 1.
  m().Grid3();
  ASSERT_EQ(stack(2).size(), 4u);
  EXPECT_EQ(stack(2)[0], 1);
  // The lone cap stands at the start position, so the first cap added belongs exactly one
  // CapDistance lower.
  EXPECT_FLOAT_EQ(slot(2).child(1)->position().y, m().StartPos_G[2].y - m().CapDistance.y);
  set_stack(1, {1, 1, 0, 0});
  m().Grid2();
  EXPECT_EQ(stack(1), (std::vector<int>{1, 1, 0, 0}));
}

// GridLayout is the index of the last slot to open, not a count: 5 opens slots up to and including
// 5 and leaves slot 6 closed.
TEST_F(Refills, GridLayoutUnlockOpensCoversAndTargetsUpToTheLayout) {
  game.store.set(k::GridLayout, 5);
  m().GridLayoutUnlock();
  EXPECT_FALSE(game.obj("SlotLayout[5]/0").active());
  EXPECT_TRUE(game.obj("SlotLayout[5]/2").active());  // cover 3 stays
  EXPECT_TRUE(slot(5).get<engine::TapTarget>()->enabled);
  EXPECT_FALSE(slot(6).get<engine::TapTarget>()->enabled);
}

TEST_F(FreshInstall, LeavingAsksFirstThenLoadsTheMenuAfterThreeSeconds) {
  game.press("BackBtn");
  EXPECT_TRUE(shown("WarningPanel"));
  EXPECT_FALSE(shown("GridObject"));
  game.press("NoBtn");
  EXPECT_FALSE(shown("WarningPanel"));
  EXPECT_TRUE(shown("GridObject"));
  game.press("BackBtn");
  game.press("YesBtn");
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_TRUE(game.log.contains("OpenWorldBack_"));
  // The menu loads after three seconds; the extra tenth lets the timer fire and the scene switch
  // finish.
  game.eng.run_for(3.1);
  EXPECT_EQ(game.eng.scenes().active()->name(), "0_MainMenu");
}
