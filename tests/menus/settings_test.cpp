// Settings: music is the master volume of every scene, sound is the menu's own player, and the
// vibration toggle stores its last tap.
#include "engine/audio.h"
#include "engine/widgets.h"
#include "menu_fixture.h"

namespace {

using menus_test::FakeMediation;
using menus_test::MenuTest;

class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    load_menu();
    game.press("SettingBtn");
  }
  // Looked up on each call because a scene load replaces the object. The object and its player
  // must exist, as neither is checked.
  engine::AudioSource& menu_sound() { return *game.obj("SoundSource").get<engine::AudioSource>(); }
  float volume() { return game.eng.audio().master_volume; }
};

// Does not use the fixture, whose SetUp would load the menu before the first balance could be
// stored. Both labels must read 9000 as "9.0K $", which shows that opening settings reads the
// store again.
TEST(SettingsStart, OpeningSettingsRefreshesTheMenuLabels) {
  TestGame game;
  game.store.set("Coin", 2500);
  game.load("0_MainMenu");
  game.store.set("Coin", 9000);  // changed behind the menu's back
  game.press("SettingBtn");
  EXPECT_EQ(game.obj("ScoringText[1]").get<engine::Label>()->text, "9.0K $");
  EXPECT_EQ(game.obj("ScoringText[0]").get<engine::Label>()->text, "9.0K $");
}

TEST_F(SettingsTest, MusicOffSilencesEverySceneUntilSwitchedOn) {
  EXPECT_EQ(volume(), 1.0f);
  // A toggle is named for the state it displays, so pressing MusicOn switches music off and puts
  // MusicOff in its place.
  game.press("MusicOn");
  EXPECT_EQ(volume(), 0.0f);
  EXPECT_FALSE(shown("MusicOn"));
  EXPECT_TRUE(shown("MusicOff"));

  // The volume belongs to the engine's audio and not to a scene, so the zero must survive each
  // load, including the return to the menu.
  for (const char* scene : {"2_CapsGamePlayOpen", "3_CapsGamePlaySorting", "0_MainMenu"}) {
    game.load(scene);
    EXPECT_EQ(volume(), 0.0f) << scene;
  }
  // Back in the menu the toggle shows the truth: music is off.
  EXPECT_TRUE(game.obj("MusicOff").active_self());
  // The settings panel has not been opened since the load, so the toggles' own flags are read
  // instead of their visibility.
  EXPECT_FALSE(game.obj("MusicOn").active_self());
  game.press("SettingBtn");
  game.press("MusicOff");
  EXPECT_EQ(volume(), 1.0f);
  EXPECT_TRUE(shown("MusicOn"));
  EXPECT_FALSE(shown("MusicOff"));
}

TEST_F(SettingsTest, SoundOffMutesOnlyTheMenusPlayer) {
  game.press("SoundOn");
  EXPECT_TRUE(menu_sound().mute);
  EXPECT_FALSE(shown("SoundOn"));
  EXPECT_TRUE(shown("SoundOff"));
  // The back button would normally add a click to the played list, so an unchanged size shows that
  // the mute held.
  const auto clicks_before = game.eng.audio().played.size();
  game.press("SettingBackBtn");
  EXPECT_EQ(game.eng.audio().played.size(), clicks_before) << "a muted menu does not click";

  game.load("3_CapsGamePlaySorting");
  EXPECT_EQ(volume(), 1.0f);
  // Visits every component in the loaded game and names the path of any player found muted.
  game.eng.for_each_component([](engine::Component& c) {
    if (auto* player = dynamic_cast<engine::AudioSource*>(&c)) {
      EXPECT_FALSE(player->mute) << player->object().path();
    }
  });

  game.load("0_MainMenu");
  EXPECT_FALSE(menu_sound().mute) << "sound is not remembered by the next menu";
}

TEST_F(SettingsTest, SoundOnAgainUnmutes) {
  game.press("SoundOn");
  game.press("SoundOff");
  EXPECT_FALSE(menu_sound().mute);
  EXPECT_TRUE(shown("SoundOn"));
  EXPECT_FALSE(shown("SoundOff"));
}

TEST_F(SettingsTest, VibrationTapsStoreOneThenZero) {
  // The key holds 1 while VibrationOff is displayed and 0 while VibrationOn is, the pairing a new
  // menu restores from the store.
  game.press("VibrationOn");
  EXPECT_EQ(game.key("Vibration"), 1);
  EXPECT_TRUE(shown("VibrationOff"));
  EXPECT_FALSE(shown("VibrationOn"));
  game.press("VibrationOff");
  EXPECT_EQ(game.key("Vibration"), 0);
  EXPECT_TRUE(shown("VibrationOn"));
  EXPECT_FALSE(shown("VibrationOff"));
}

TEST_F(SettingsTest, VibrationToggleStartsAsTheStoreLeftIt) {
  game.press("VibrationOn");
  // The second load builds new toggles, so their state can come only from what the tap stored.
  game.load("0_MainMenu");
  EXPECT_TRUE(game.obj("VibrationOff").active_self());
  EXPECT_FALSE(game.obj("VibrationOn").active_self());
}

TEST_F(SettingsTest, BackReturnsToTheMainMenu) {
  game.press("SettingBackBtn");
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_FALSE(shown("SettingPanel"));
}

}  // namespace
