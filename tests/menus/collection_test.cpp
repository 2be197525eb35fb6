// The cap collection of the menu and the character marks of the sorting screen.
#include "engine/widgets.h"
#include "matching/manager.h"
#include "menu_fixture.h"
#include "menus/character_marks.h"
#include "menus/character_unlock.h"
#include "menus/menu_data.h"
#include "menus/scroll_script.h"
#include "scenes/scene_list.h"
#include "support/must_load.h"

namespace {

using menus_test::FakeMediation;
using menus_test::MenuTest;

// Opens the collection panel from a chosen stored count and reads which look each entry shows.
class CollectionTest : public MenuTest {
 protected:
  // The count goes into the store before the menu loads, so the menu starts from it as it would
  // from a saved game.
  void open_collection(int cap_unlock) {
    game.store.set("CapUnlock", cap_unlock);
    load_menu();
    game.press("CollectionBtn");
  }
  // An entry has two looks as children: "1" is the unlocked one and "0" the locked one. Besides
  // answering, the helper fails the test if both or neither are shown, so every call also checks
  // that they exclude each other.
  bool unlocked(int i) {
    const std::string entry = "CapCollect[" + std::to_string(i) + "]";
    const bool open = shown(entry + "/1");
    EXPECT_NE(open, shown(entry + "/0")) << entry << " shows exactly one look";
    return open;
  }
};

// A fresh install's open world plays three colours; "CapUnlock" (1 once opened) named two.
TEST_F(CollectionTest, FreshInstallShowsTheThreeColoursOfTheFirstBoard) {
  open_collection(0);
  EXPECT_EQ(game.key("CapUnlock"), 1);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(unlocked(i), i < 3) << i;
}

// The entries shown are the colours the open world has in play, whatever "CapUnlock" says; the
// stored count is still brought into range.
TEST_F(CollectionTest, ShowsTheColoursInPlayAndKeepsTheStoredCountInRange) {
  const struct {
    int material_pref;
    int cap_unlock;
    int kept;
    int shown;  // entries 0 .. shown - 1
  } cases[] = {
      {0, 0, 1, 3},     // fresh: the board brings the count up to three
      {-2, -2, -2, 3},  // a damaged store: still the colours the board plays
      {2, 5, 5, 3},     {4, 1, 1, 4},     {9, 6, 6, 9},
      {22, 20, 20, 22}, {23, 24, 23, 24},  // every colour in: the whole collection
      {30, 40, 23, 24},                    // above the last colour the board plays them all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material_pref);
    TestGame fresh;
    fresh.store.set("MaterialPref", c.material_pref);
    fresh.store.set("CapUnlock", c.cap_unlock);
    fresh.load("0_MainMenu");
    fresh.press("CollectionBtn");
    EXPECT_EQ(fresh.key("CapUnlock"), c.kept);
    EXPECT_EQ(fresh.key("MaterialPref"), c.material_pref) << "the collection only reads it";
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(fresh.obj("CapCollect[" + std::to_string(i) + "]/1").active(), i < c.shown) << i;
  }
}

// A cap won in the open world before the collection was ever opened: the collection showed two
// colours while the boards played four, the new one missing.
TEST(CollectionAfterPlay, ANewCapWonInTheOpenWorldShowsInTheCollection) {
  TestGame game;
  matching::Manager::ResetStatics();
  game.load("2_CapsGamePlayOpen");
  ASSERT_NE(matching::Manager::ins, nullptr);
  game.store.set("BarGift", 1);  // the round's gift answered
  matching::Manager::ins->NewCoinBar->set_fill(1.0f);
  matching::Manager::ins->FillamountCheck();
  ASSERT_TRUE(game.obj("UnlockCapPanel").active());
  game.press("FreeCapBtn");
  game.eng.step();
  ASSERT_EQ(game.key("MaterialPref"), 4);
  matching::Manager::ResetStatics();
  game.load("0_MainMenu");
  game.press("CollectionBtn");
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(game.obj("CapCollect[" + std::to_string(i) + "]/1").active(), i < 4) << i;
}

TEST_F(CollectionTest, BackReturnsToTheMainMenu) {
  open_collection(3);
  game.press("CollectionBackBtn");
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_FALSE(shown("CollectionPanel"));
}

// The character list as the sorting scene places it, in a scene of its own.
class CharacterMarksTest : public ::testing::Test {
 protected:
  void load() {
    auto data = must_load(menus::MenuData::load(scenes::default_data_dir()));
    game.eng.scenes().add("Characters", 9, [data, this](engine::Scene& scene) {
      engine::Object& hud = scene.create("Hud");
      marks = menus::AddCharacterMarks(scene, &hud, data.character_scroll);
      marks.scroller->scroll->set_value(0.5f);  // so that "left alone" can be seen
    });
    game.load("Characters");
  }
  bool marked(int i) { return marks.AnimalCollectGame.at(i)->child(0)->active(); }
  float scroll() const { return marks.scroller->scroll->value(); }

  TestGame game;
  menus::CharacterMarks marks;
};

TEST_F(CharacterMarksTest, MarksOnlyTheCharactersWhoseKeyIsOne) {
  // The two keys set to 1 belong to the entries at index 3 and 5. The key set to 2 must leave its
  // mark off, so the test is for exactly 1 and not for any nonzero value.
  game.store.set("TigerUnlock", 1);
  game.store.set("LoinUnlock", 1);
  game.store.set("DinosourUnlock", 2);  // never written by play: not a yes
  load();
  ASSERT_EQ(marks.AnimalCollectGame.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(marked(i), i == 3 || i == 5) << i;
}

// The list is reachable in two ways, by indexed object name and through the unlock component, and
// both must lead to the same objects in the same order.
TEST_F(CharacterMarksTest, ListIsWiredForTheSortingController) {
  load();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(game.eng.find("AnimalCollectGame[" + std::to_string(i) + "]"),
              marks.AnimalCollectGame[i]);
  EXPECT_EQ(marks.unlock->AnimalCollectGame, marks.AnimalCollectGame);
}

TEST(CharacterScroll, ScrollsToTheBandOfTheCurrentLevel) {
  const struct {
    int level;
    float value;
  } cases[] = {{0, 1},       {4, 1},       {5, 0.8489999f}, {9, 0.8489999f}, {10, 0.664f},
               {14, 0.664f}, {15, 0.324f}, {19, 0.324f},    {20, 0.063f},    {24, 0.063f},
               {25, 0},      {29, 0},      {30, 0.5f},      {99, 0.5f}};
  auto data = must_load(menus::MenuData::load(scenes::default_data_dir()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TestGame game;
    menus::CharacterMarks marks;
    game.eng.scenes().add("Characters", 9, [&](engine::Scene& scene) {
      marks = menus::AddCharacterMarks(scene, nullptr, data.character_scroll);
      marks.scroller->scroll->set_value(0.5f);
    });
    game.store.set("SortingLevelIndex", c.level);
    game.load("Characters");
    EXPECT_FLOAT_EQ(marks.scroller->scroll->value(), c.value);
    EXPECT_EQ(marks.scroller->LevelIndex, c.level);
  }
}

}  // namespace

namespace {

// The marks as the sorting scene carries them: on its level-complete panel.
TEST(SortingSceneCharacterMarks, CompletePanelMarksTheWonCharactersAndScrollsToTheBand) {
  TestGame game;
  game.store.set("TigerUnlock", 1);
  game.store.set("LoinUnlock", 1);
  // Level 7 falls into the band from 5 to 9, hence the expected scroll value 0.8489999.
  game.store.set("SortingLevelIndex", 7);
  game.load("3_CapsGamePlaySorting");
  // The list sits on the complete panel, so the panel has to be shown before its marks can count
  // as active.
  game.obj("CompletePanel").set_active(true);
  game.eng.step();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(game.obj("AnimalCollectGame[" + std::to_string(i) + "]/0").active(), i == 3 || i == 5)
        << i;
  EXPECT_FLOAT_EQ(game.obj("CharacterList/scroll").get<engine::Scrollbar>()->value(), 0.8489999f);
}

}  // namespace
