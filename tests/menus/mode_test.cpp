// The mode choice: the open world loads through the loading panel, the mission opens levels.
#include <algorithm>

#include "menu_fixture.h"
#include "menus/loading_sync.h"

namespace {

using menus_test::FakeMediation;
using menus_test::MenuTest;

// Every test begins on the mode choice, reached from the main menu by its play button.
class ModeTest : public MenuTest {
 protected:
  void SetUp() override {
    load_menu();
    game.press("PlayBtn");
  }
};

TEST_F(ModeTest, OpenWorldWritesModeZeroSendsItsEventAndLoadsTheMatchingScene) {
  // Starting from 1 proves that the 0 read after the press was written by it.
  game.store.set("Mode", 1);
  game.press("OpenWorld");
  EXPECT_EQ(game.key("Mode"), 0);
  EXPECT_TRUE(shown("Loading"));
  ASSERT_NE(menus::LoadingSync::ins, nullptr);
  EXPECT_EQ(menus::LoadingSync::ins->GameScene, "2_CapsGamePlayOpen");
  EXPECT_TRUE(logged("ModeSelection_0"));
  EXPECT_EQ(active_scene(), "0_MainMenu") << "the event goes out before the next scene loads";

  // The scene change is delayed, so frames run until it happens or the default three seconds are
  // up. The check that follows tells the two apart.
  run_until_scene_changes();
  EXPECT_EQ(active_scene(), "2_CapsGamePlayOpen");
}

TEST_F(ModeTest, MissionWritesModeOneAndOpensLevelSelectionWithoutLoading) {
  game.press("Mission");
  EXPECT_EQ(game.key("Mode"), 1);
  EXPECT_TRUE(logged("ModeSelection_1"));
  EXPECT_TRUE(shown("LevelSelection"));
  EXPECT_FALSE(shown("ModeSelection"));
  EXPECT_FALSE(shown("Loading"));
  // Two seconds give a delayed load time to show itself, and the switching check then rules out
  // one that is still pending.
  game.eng.run_for(2.0);
  EXPECT_EQ(active_scene(), "0_MainMenu");
  EXPECT_FALSE(game.eng.scenes().switching());
}

TEST_F(ModeTest, TitlesAndBackButtonsFollowThePanelShown) {
  EXPECT_TRUE(shown("ModeText"));
  EXPECT_TRUE(shown("ModeBack"));
  EXPECT_FALSE(shown("LevelText"));
  EXPECT_FALSE(shown("LevelBack"));
  game.press("Mission");
  EXPECT_FALSE(shown("ModeText"));
  EXPECT_TRUE(shown("LevelText"));
  EXPECT_TRUE(shown("LevelBack"));
  EXPECT_FALSE(shown("ModeBack"));
  game.press("LevelBack");
  EXPECT_FALSE(shown("LevelSelection"));
  EXPECT_TRUE(shown("ModeSelection"));
  EXPECT_TRUE(shown("ModeText"));
  EXPECT_FALSE(shown("LevelText"));
  EXPECT_FALSE(shown("LevelBack"));
  EXPECT_TRUE(shown("ModeBack"));
}

TEST_F(ModeTest, BackReloadsTheMenuOnItsMainPanel) {
  game.press("ModeBack");
  // The reload needs a frame to take effect before the panels are looked up again.
  game.eng.step();
  EXPECT_EQ(active_scene(), "0_MainMenu");
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_FALSE(shown("ModeScreen"));
}

TEST_F(ModeTest, ModeScreenHidesTheBannerWhenItGoesAway) {
  // A second game is needed because a facade must be in place before the menu loads, and SetUp has
  // already loaded the fixture's menu without one.
  TestGame g;
  auto& ads = g.eng.scenes().persistent().create("Ads").add<FakeMediation>();
  g.load("0_MainMenu");
  g.press("PlayBtn");
  // Drops the calls made while loading and opening the mode screen, so the count covers only what
  // leaving it causes.
  ads.calls.clear();
  g.press("ModeBack");
  g.eng.step();
  EXPECT_GE(std::count(ads.calls.begin(), ads.calls.end(), "HideSmallBannerEvent"), 2)
      << "both the mode screen and the menu hide the banner";
}

}  // namespace
