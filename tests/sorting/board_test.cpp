// The colour list, the slot fillers and the tap-target switches of the sorting board.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "scenes/scene_list.h"

#include "sorting_fixture.h"
#include "support/scratch_dir.h"

namespace sorting_test {
namespace {

// Drives a running sorting level through its manager and checks the colour list, which slots get
// filled or take taps, and the board that each level starts with. Stored keys are set before the
// scene loads, because the load reads them and brings them into range. Results are read back from
// the slots, the store and the visible labels. Towards the end one test plays table rows through
// to the completion panel, and another starts the game from an edited copy of its data.
TEST_F(SortingTest, ColourListRunsInTableOrderAndGrowsWithEachCall) {
  start_level(2, 4);
  auto& m = manager();
  m.CapMaterial.clear();
  m.MaterialAssign();
  EXPECT_EQ(m.CapMaterial, (std::vector<int>{0, 1, 2, 3, 4}));
  m.MaterialAssign();
  EXPECT_EQ(m.CapMaterial, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
}

// With the stored value at 23 the list is drawn at random instead of counting up from 0, so a
// single pass would prove little. Fifty draws each have to give 1 to 10 entries, with no colour
// twice and without 22.
TEST_F(SortingTest, RandomColoursNeverDrawTheLastEntry) {
  start_level(2, 23);
  auto& m = manager();
  for (int round = 0; round < 50; ++round) {
    // MaterialAssign appends, so without this the colours of earlier rounds would show up as
    // repeats and push the size past 10.
    m.CapMaterial.clear();
    m.MaterialAssign();
    std::set<int> distinct(m.CapMaterial.begin(), m.CapMaterial.end());
    EXPECT_EQ(distinct.size(), m.CapMaterial.size());
    EXPECT_GE(m.CapMaterial.size(), 1u);
    EXPECT_LE(m.CapMaterial.size(), 10u);
    EXPECT_FALSE(distinct.contains(22));
  }
}

// A stored value of 8 gives the run 0 to 8, nine entries, and two runs make 18. The second run
// lands behind the first, so index 8 is still the end of the first run and holds colour 8.
TEST_F(SortingTest, LevelsCallingTheColourRunTwiceKeepEntryKAsTableEntryK) {
  start_level(26, 8);
  EXPECT_EQ(manager().CapMaterial.size(), 18u);
  EXPECT_EQ(manager().CapMaterial[8], 8);
}

TEST_F(SortingTest, GridFillFillsEveryEmptyOpenSlotButSlotFour) {
  start_level(2);
  // Eleven empty stacks wipe the board the level started with, so caps found afterwards come from
  // GridFill alone.
  arrange(board::Stacks(11));
  manager().GridFill();
  EXPECT_TRUE(slot(0).empty());  // its look only
  EXPECT_FALSE(shown("SlotLayout[0]/1"));
  EXPECT_TRUE(slot(1).empty());  // level 0 only
  EXPECT_EQ(slot(3).size(), 4u);
  EXPECT_TRUE(slot(4).empty());
  for (int s = 5; s <= 10; ++s) EXPECT_EQ(slot(s).size(), 4u) << s;
  for (int c : slot(7)) EXPECT_LE(c, 2);  // colours of the list
  std::vector<int> before = slot(3);
  manager().GridFill();
  EXPECT_EQ(slot(3), before);  // a filled slot is skipped
}

TEST_F(SortingTest, SlotCheckSwitchesOnlyOpenSlots) {
  start_level(2);
  for (int s = 0; s <= 5; ++s) game.store.set(keys::SlotSortingIndex[s], 1);
  auto& m = manager();
  // Slot 8 lies outside the six slots opened above and is made tappable by hand. It has to stay so
  // through slotcheckfalse, which shows that the switch passes over slots that are not open.
  board::set_tappable(m.Slot[8], true);
  m.slotcheckfalse();
  for (int s = 0; s <= 5; ++s) EXPECT_FALSE(tappable(s));
  EXPECT_TRUE(tappable(8));
  m.slotcheck();
  for (int s = 0; s <= 5; ++s) EXPECT_TRUE(tappable(s));
}

TEST_F(SortingTest, SixthSlotOfLevelSixteenFollowsSlotFour) {
  // Level 16 before its slot is bought: slots 0..4 open, slot 5 still closed.
  game.store.set(keys::SortingLevelIndex, 16);
  for (int s = 0; s <= 4; ++s) game.store.set(keys::SlotSortingIndex[s], 1);
  game.store.set(keys::SortingMaterialPref, prefs_for(16));
  game.load(kScene);
  ASSERT_TRUE(slot(5).empty());
  // Slot 5 was empty after the load, so its four caps can only come from this direct call. The
  // slot is filled even though its own key is not among those set here.
  manager().call("Level16");
  EXPECT_EQ(slot(5), (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(SortingTest, AColourTheListLacksIsServedFromTheTable) {
  // A player who skipped the first gift reaches level 7 with colours 0..3 only.
  start_level(7, 3);
  // The stored value 3 lists colours 0 to 3, yet both expected stacks contain a 4. A missing list
  // entry must therefore fall back to the table and not shift or drop the cap.
  EXPECT_EQ(slot(1), (std::vector<int>{3, 3, 4, 4}));
  EXPECT_EQ(slot(4), (std::vector<int>{0, 0, 4, 2}));
}

TEST_F(SortingTest, ActivationBringsStoredValuesIntoRange) {
  struct Case {
    int pref, percentage;
    int pref_after, percentage_after;
  };
  // The colour value is held within 1 to 23: 40 becomes 23 and 0 becomes 1. A percentage of 100 or
  // more restarts at 0, so 150 gives 0 and not 50, while 99 is kept.
  const Case cases[] = {{40, 100, 23, 0}, {5, 99, 5, 99}, {0, 150, 1, 0}};
  for (const auto& c : cases) {
    game.store.set(keys::SortingMaterialPref, c.pref);
    game.store.set(keys::FillerPercentage, c.percentage);
    // Set again for every case, because each load resets the match count to 0.
    game.store.set(keys::SortingMatchCap, 4);
    game.load(kScene);
    EXPECT_EQ(game.key(keys::SortingMaterialPref), c.pref_after);
    EXPECT_EQ(game.key(keys::FillerPercentage), c.percentage_after);
    EXPECT_EQ(game.key(keys::SortingMatchCap), 0);
  }
}

TEST_F(SortingTest, AScreenBuiltAfterLeavingMidMoveStartsWithClearFlags) {
  start_level(2);
  arrange({{1, 1, 1}, {1}});
  tap_slot(0);
  tap_slot(1);  // the run is flying when the player leaves
  ASSERT_TRUE(manager().movecap());
  // These flags are static, so they outlive the screen that set them. Unless the next load clears
  // them, the new board would start with the old screen's state.
  sorting::SortingManager::boolFiller = true;
  sorting::SortingManager::boolpandaclick = true;
  game.load(kScene);
  EXPECT_EQ(manager().LiftedCount(), 0);
  EXPECT_FALSE(manager().movecap());
  EXPECT_FALSE(sorting::SortingManager::boolFiller);
  EXPECT_FALSE(sorting::SortingManager::boolpandaclick);
  // Clear flags alone are not enough: three matches must really go through on the new board.
  EXPECT_EQ(play(3), 3);
}

TEST_F(SortingTest, AnIndexOutsideTheTableBuildsNoBoard) {
  // Index 31 has no row in the table, so the slots stay empty, but the label still shows the index
  // plus one.
  start_level(31);
  for (int s = 0; s < sorting::kSlotCount; ++s) EXPECT_TRUE(slot(s).empty());
  EXPECT_EQ(text("LevelText"), "L: 32");
}

TEST_F(SortingTest, EveryLevelBoardIsBuiltAsItsTableRowSays) {
  for (int level = 0; level < sorting::kLevelCount; ++level) {
    const auto& row = sorting::level_row(level);
    // Rows built in another way have no finished board straight after start_level, so comparing
    // their slots here would fail.
    if (row.built_by != sorting::BuiltBy::AtOnce) continue;
    start_level(level);
    for (const auto& f : row.board)
      EXPECT_EQ(slot(f.slot), std::vector<int>(f.colours.begin(), f.colours.end()))
          << "level " << level << " slot " << f.slot;
    EXPECT_EQ(play(row.goal), row.goal) << "level " << level;
    // The panel opens 2 s after the winning match, so the wait runs just past that.
    game.eng.run_for(2.1);
    EXPECT_TRUE(shown("CompletePanel")) << "level " << level;
  }
}

}  // namespace
}  // namespace sorting_test

namespace sorting_test {
namespace {

// The developer's switch in the scene data starts a chosen level directly.
TEST(SortingData, TestingSwitchStartsTheLevelItNames) {
  ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  // The test rewrites sorting.json, so it works on a copy and leaves the default data as it was
  // for other tests.
  std::filesystem::copy(
      scenes::default_data_dir(), dir,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  {
    std::ifstream in(dir / "sorting.json");
    auto json = nlohmann::json::parse(in);
    json["testing"] = true;
    json["LevelIndex"] = 12;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game below reads it.
    std::ofstream(dir / "sorting.json") << json.dump(1);
  }
  {
    TestGame game(1, TestGame::Setup{.store = nullptr, .data_dir = dir});
    game.store.set(keys::SortingMaterialPref, 5);
    game.load(kScene);
    EXPECT_EQ(game.key(keys::SortingLevelIndex), 12);
    EXPECT_EQ(game.key(keys::Mode), 1);
    // This is a plain TEST without the sorting fixture, so the board is reached through the
    // manager's static instance pointer.
    auto slots = sorting::SortingManager::ins->report_slots();
    EXPECT_EQ(slots[1].caps, (std::vector<int>{4, 5, 3, 0}));
  }
}

}  // namespace
}  // namespace sorting_test
