// Level selection: the marks follow the stored lock, closed levels cannot start, the chosen
// level loads the sorting scene, and the list scrolls to the newest open level.
#include <algorithm>
#include <cmath>

#include "engine/widgets.h"
#include "menu_fixture.h"
#include "menus/level_selection.h"

namespace {

using menus_test::FakeMediation;
using menus_test::MenuTest;

// The numbered children of a tile are its looks: 0 and 1 show on the newest open level, 3 on a
// closed one and 4 on a finished one. With lock 2, levels 0 and 1 are finished, 2 is the newest
// and 3 onwards are closed.
class LevelSelectionTest : public MenuTest {
 protected:
  void open_levels(int lock) {
    // The lock must be in the store before the menu loads and the list is shown, because the marks
    // are set from it then.
    game.store.set("SortingLevelLock", lock);
    load_menu();
    game.press("PlayBtn");
    game.press("Mission");
  }
  bool part(int level, int p) {
    return shown("Levels[" + std::to_string(level) + "]/" + std::to_string(p));
  }
  // Reads the button and not the marks, so a tile that looks closed but can still be pressed is
  // caught.
  bool open(int level) {
    return game.obj("Levels[" + std::to_string(level) + "]").get<engine::Button>()->interactable;
  }
};

TEST_F(LevelSelectionTest, LockZeroOpensOnlyTheFirstLevel) {
  open_levels(0);
  EXPECT_TRUE(part(0, 0));
  EXPECT_TRUE(part(0, 1));
  EXPECT_FALSE(part(0, 3));
  EXPECT_TRUE(open(0));
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(part(i, 4)) << "no done marks, level " << i;
  for (int i = 1; i < 30; ++i) {
    EXPECT_TRUE(part(i, 3)) << i;
    EXPECT_FALSE(open(i)) << i;
  }
  EXPECT_FLOAT_EQ(game.obj("scroll").get<engine::Scrollbar>()->value(), 0.0f);
}

// The thirty levels are numbered 0 to 29, so 35 is brought down to 29 and written back. Level 29
// is then the newest open level and carries no done mark; the 29 before it do.
TEST_F(LevelSelectionTest, StoredLockAboveTheLastLevelBecomes29) {
  open_levels(35);
  EXPECT_EQ(game.key("SortingLevelLock"), 29);
  for (int i = 0; i < 29; ++i) {
    EXPECT_TRUE(part(i, 4)) << i;
    EXPECT_FALSE(part(i, 3)) << i;
    EXPECT_FALSE(part(i, 0)) << i;
  }
  EXPECT_TRUE(part(29, 0));
  EXPECT_TRUE(part(29, 1));
  EXPECT_FALSE(part(29, 3));
  EXPECT_FALSE(part(29, 4));
}

TEST_F(LevelSelectionTest, ModeZeroLeavesEveryMarkAsTheSceneHasIt) {
  game.store.set("SortingLevelLock", 10);
  load_menu();
  game.press("PlayBtn");
  // Set after PlayBtn, with the panels swapped by hand instead of pressing Mission, so that the
  // list opens with Mode at 0. The lock of 10 would otherwise mark levels 0 to 9 done; here even
  // level 0 stays closed.
  game.store.set("Mode", 0);
  game.obj("ModeSelection").set_active(false);
  game.obj("LevelSelection").set_active(true);
  for (int i = 0; i < 30; ++i) {
    EXPECT_TRUE(part(i, 3)) << i;
    EXPECT_FALSE(part(i, 4)) << i;
    EXPECT_FALSE(part(i, 0)) << i;
    EXPECT_FALSE(open(i)) << i;
  }
}

TEST_F(LevelSelectionTest, NegativeLockFromADamagedStoreStillOpensLevelZero) {
  // A negative lock acts as 0 would: level 0 opens and level 1 does not.
  open_levels(-4);
  EXPECT_TRUE(part(0, 0));
  EXPECT_TRUE(open(0));
  EXPECT_FALSE(open(1));
}

TEST_F(LevelSelectionTest, ChoosingLevelSevenLoadsTheSortingSceneAtLevelSeven) {
  open_levels(12);
  game.press("Levels[7]");
  EXPECT_EQ(game.key("SortingLevelIndex"), 7);
  EXPECT_TRUE(logged("LevelSelection_7"));
  EXPECT_TRUE(shown("Loading"));
  run_until_scene_changes();
  EXPECT_EQ(active_scene(), "3_CapsGamePlaySorting");
  // Checked again after the load, because the sorting scene must start with the chosen index still
  // in the store.
  EXPECT_EQ(game.key("SortingLevelIndex"), 7);
}

TEST_F(LevelSelectionTest, AClosedLevelsButtonCannotStartItsLevel) {
  open_levels(2);
  // Level 3 is the first closed one under lock 2. The engine answers a press on it with a reason
  // and does not click the button.
  EXPECT_EQ(game.eng.press(game.obj("Levels[3]")), "not interactable: Levels[3]");
  game.eng.run_for(1.0);
  EXPECT_EQ(game.key("SortingLevelIndex"), 0);
  EXPECT_FALSE(shown("Loading"));
}

TEST_F(LevelSelectionTest, ATapOnAClosedLevelSaysWhatOpensIt) {
  open_levels(2);
  EXPECT_FALSE(shown("LockedLevelText"));
  // A tap, unlike a press, still reaches a closed tile, which is how the message can appear at
  // all.
  game.tap("Levels[5]");
  ASSERT_TRUE(shown("LockedLevelText"));
  // Players count from 1: index 5 reads as level 6, and the level before it, index 4, as level 5.
  EXPECT_EQ(game.obj("LockedLevelText").get<engine::Label>()->text, "Level 6 opens after level 5");
  EXPECT_EQ(game.key("SortingLevelIndex"), 0);
  EXPECT_FALSE(shown("Loading"));
  game.eng.run_for(3.0);
  EXPECT_FALSE(shown("LockedLevelText")) << "the message hides itself";
  game.tap("Levels[2]");  // an open level says nothing of locks
  EXPECT_FALSE(shown("LockedLevelText"));
}

// The tile answers under the finger: it shakes, and whatever interrupts the shake (a second tap,
// leaving the list) it ends exactly where it stood.
TEST_F(LevelSelectionTest, ATapOnAClosedLevelShakesItsTileBackToItsPlace) {
  const struct {
    const char* what;
    double second_tap_after;  // < 0: none
    bool leave_mid_shake;
  } cases[] = {
      {"one tap", -1, false},
      {"a second tap mid-shake", 0.05, false},
      {"the list left mid-shake", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open_levels(2);
    game.eng.run_for(0.5);
    // Looked up again on each pass, after open_levels has loaded the menu anew, since a tile kept
    // from the pass before would belong to the old scene.
    engine::Object& tile = game.obj("Levels[5]");
    // A copy, not a reference, so it keeps the resting place while the tile moves.
    const engine::Vec3 rest = tile.local_position;
    game.tap("Levels[5]");
    game.eng.run_for(0.1);
    EXPECT_GT(std::abs(tile.local_position.x - rest.x), 0.05f) << "the closed tile did not move";
    EXPECT_EQ(tile.local_position.y, rest.y);
    if (c.second_tap_after >= 0) {
      game.eng.run_for(c.second_tap_after);  // the tile stands off its place now
      // Comes 0.15 seconds after the first tap. A shake that took the tile's present place as its
      // rest would end off to one side, which the exact comparison below would show.
      game.tap("Levels[5]");
    }
    // Hiding the list cuts the shake short, so the tile has to be put back by the interruption and
    // not by the shake's last step.
    if (c.leave_mid_shake) game.press("LevelBack");
    game.eng.run_for(1.0);
    EXPECT_EQ(tile.local_position.x, rest.x);
    EXPECT_EQ(tile.local_position.y, rest.y);
  }
  // An open level is pressed, not shaken.
  open_levels(2);
  game.eng.run_for(0.5);
  engine::Object& open_tile = game.obj("Levels[1]");
  const engine::Vec3 rest = open_tile.local_position;
  game.tap("Levels[1]");
  game.eng.run_for(0.1);
  EXPECT_EQ(open_tile.local_position.x, rest.x);
}

TEST_F(LevelSelectionTest, LevelNumbersOutsideTheThirtyAreRefused) {
  // With the last level open no lock can be the reason for a refusal, which leaves the range check
  // as the thing tested.
  open_levels(29);
  auto* levels = game.eng.find_component<menus::LevelSelection>();
  ASSERT_NE(levels, nullptr);
  for (int bad : {-1, 30, 1000}) {
    // Called directly, since these numbers have no tile to press: -1 and 30 lie just outside the
    // range on either side.
    levels->LevelSelect(bad);
    EXPECT_EQ(game.key("SortingLevelIndex"), 0) << bad;
    EXPECT_TRUE(logged("LevelSelect: no level " + std::to_string(bad)));
  }
  EXPECT_FALSE(shown("Loading"));
}

// The rows give the first and last lock of each band, where an off-by-one would show: lock 3 still
// scrolls to 0, lock 4 already to 0.1.
TEST(LevelScroll, ScrollsToTheBandOfTheNewestOpenLevel) {
  const struct {
    int lock;
    float value;
    const char* line;
  } cases[] = {
      {0, 0, "Scroll-0"},           {3, 0, "Scroll-0"},           {4, 0.1f, "Scroll-1"},
      {7, 0.1f, "Scroll-1"},        {8, 0.2770767f, "Scroll-2"},  {11, 0.2770767f, "Scroll-2"},
      {12, 0.4284627f, "Scroll-3"}, {14, 0.4284627f, "Scroll-3"}, {15, 0.6322175f, "Scroll-4"},
      {17, 0.6322175f, "Scroll-4"}, {18, 0.8052711f, "Scroll-5"}, {20, 0.8052711f, "Scroll-5"},
      {21, 0.9826912f, "Scroll-6"}, {24, 0.9826912f, "Scroll-6"}, {25, 1, "Scroll-7"},
      {29, 1, "Scroll-7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock);
    TestGame game;
    game.store.set("SortingLevelLock", c.lock);
    game.load("0_MainMenu");
    game.press("PlayBtn");
    game.press("Mission");
    game.eng.step();
    EXPECT_FLOAT_EQ(game.obj("scroll").get<engine::Scrollbar>()->value(), c.value);
    auto lines = game.log.lines();
    // The search for the scroll line starts at the lock's own line, so the order counts: for lock
    // 4, "4" must be logged before "Scroll-1".
    auto at = std::find(lines.begin(), lines.end(), std::to_string(c.lock));
    ASSERT_NE(at, lines.end()) << "the lock goes to the debug log";
    EXPECT_NE(std::find(at, lines.end(), c.line), lines.end());
  }
}

}  // namespace
