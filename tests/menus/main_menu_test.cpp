// The main menu: panels, amount labels, the play button, links, banner and the menu's audio.
#include <algorithm>

#include "engine/audio.h"
#include "engine/widgets.h"
#include "menu_fixture.h"
#include "menus/main_menu_handler.h"

namespace {

using menus_test::FakeMediation;
using menus_test::MenuTest;

// At most one of these may be active at a time. ModeScreen is not among them, so expect_only()
// says nothing about it.
const char* const kPanels[] = {"MainMenuPanel", "SettingPanel", "CollectionPanel", "ChalengePanel",
                               "Loading"};

class MainMenuTest : public MenuTest {
 protected:
  // Checks the hidden panels as well as the named one: p == panel compares text, and a name
  // outside kPanels would demand that the five listed are hidden.
  void expect_only(const std::string& panel) {
    for (const char* p : kPanels) EXPECT_EQ(shown(p), p == panel) << p;
  }
};

TEST_F(MainMenuTest, OpensOnTheMainPanelWithFreshLabels) {
  game.store.set("Coin", 1'200'000);
  game.store.set("Diamond", 7);
  load_menu();
  expect_only("MainMenuPanel");
  EXPECT_EQ(menus::MainMenuHandler::ins, game.eng.find_component<menus::MainMenuHandler>());
  for (const char* label : {"ScoringText[0]", "ScoringText[1]"}) EXPECT_EQ(text(label), "1.2M $");
  for (const char* label : {"DiamondText[0]", "DiamondText[1]"}) EXPECT_EQ(text(label), "7");
}

TEST_F(MainMenuTest, MenuAndModeScreenShowCoinsInOneFormat) {
  // The menu and the mode screen must agree to the character. 1'234'567 and 1'200'000 both give
  // "1.2M $", as one decimal is kept, and zero has neither a unit letter nor a space before the
  // sign.
  const struct {
    int coins;
    const char* menu;
    const char* mode;
  } cases[] = {{1'200'000, "1.2M $", "1.2M $"},
               {1'234'567, "1.2M $", "1.2M $"},
               {1500, "1.5K $", "1.5K $"},
               {0, "0.0$", "0.0$"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    // A new game per row, so the coins and the open mode screen of one row can't leak into the
    // next.
    TestGame fresh;
    fresh.store.set("Coin", c.coins);
    fresh.load("0_MainMenu");
    EXPECT_EQ(fresh.obj("ScoringText[0]").get<engine::Label>()->text, c.menu);
    fresh.press("PlayBtn");
    EXPECT_EQ(fresh.obj("CoinText").get<engine::Label>()->text, c.mode);
  }
}

TEST_F(MainMenuTest, EachPanelSwitchShowsOnlyItsPanelAndSendsItsEvent) {
  load_menu();
  const struct {
    const char* button;
    const char* panel;
    const char* event;
    const char* back;
  } cases[] = {
      {"SettingBtn", "SettingPanel", "Setting_", "SettingBackBtn"},
      {"CollectionBtn", "CollectionPanel", "Collection_", "CollectionBackBtn"},
      {"ChallengeBtn", "ChalengePanel", "Challenge_", "ChallengeBackBtn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    game.press(c.button);
    expect_only(c.panel);
    EXPECT_TRUE(logged(c.event));
    game.press(c.back);
    expect_only("MainMenuPanel");
  }
}

TEST_F(MainMenuTest, ChallengePanelTellsThePlayerChallengesAreComing) {
  load_menu();
  game.press("ChallengeBtn");
  EXPECT_EQ(text("ChalengePanel/ComingSoon"), "Challenges are coming soon");
}

TEST_F(MainMenuTest, PlaySendsItsEventAndOpensTheModeChoice) {
  load_menu();
  EXPECT_FALSE(shown("ModeScreen"));
  game.press("PlayBtn");
  EXPECT_TRUE(logged("MainMenu_"));
  EXPECT_TRUE(shown("ModeScreen"));
  EXPECT_TRUE(shown("ModeSelection"));
  EXPECT_FALSE(shown("LevelSelection"));
  EXPECT_FALSE(shown("MainMenuPanel")) << "taps must not fall through to the menu below";
}

TEST_F(MainMenuTest, LinkButtonsOpenTheConfiguredWebAddresses) {
  load_menu();
  game.press("RateUsBtn");
  game.press("MoreGamesBtn");
  ASSERT_EQ(game.urls.opened.size(), 2u);
  // rfind with position 0 can match at the start alone, so this is a prefix test; a different
  // beginning gives npos.
  EXPECT_EQ(game.urls.opened[0].rfind("https://", 0), 0u);
  EXPECT_NE(game.urls.opened[0], game.urls.opened[1]);
}

TEST_F(MainMenuTest, WithoutAnAnalyticsSenderTheMenuStillWorks) {
  load_menu();
  game.obj("Analytics").destroy();
  game.eng.step();
  game.press("SettingBtn");
  EXPECT_TRUE(shown("SettingPanel"));
  // The event goes missing with the object while the panel still opens, so switching panels must
  // not depend on the sender.
  EXPECT_FALSE(logged("Setting_"));
}

TEST_F(MainMenuTest, BannerIsRequestedWhenNotReadyAndAskedForAtTheTop) {
  // The facade has to exist before the menu loads, since the banner calls are made on entry; its
  // readiness flag starts false, which leads to LoadSmallBanner.
  auto& ads = add_facade();
  load_menu();
  EXPECT_TRUE(ads.called("LoadSmallBanner"));
  // Asked for at the top too: the ad manager puts it there once it arrives.
  EXPECT_TRUE(ads.called("ShowSmallBanner(Top)"));

  // Without the clear, ShowSmallBanner(Top) from the first visit would satisfy the check on the
  // second.
  ads.calls.clear();
  ads.small_banner_ready = true;
  game.load("0_MainMenu");
  EXPECT_TRUE(ads.called("HideSmallBannerEvent")) << "leaving the menu hides its banner";
  EXPECT_TRUE(ads.called("ShowSmallBanner(Top)"));
}

// On the real ad manager and the stand-in network: the banner the menu shows on entry is on
// screen again, at the top, each time a side panel that carried it closes.
TEST_F(MainMenuTest, TheTopBannerIsBackAfterSettingsAndCollectionClose) {
  game.store.set("ConsentAd", 1);
  game.load("StartUp");
  game.eng.run_for(16);  // the start-up banner has loaded meanwhile
  game.ads_sdk->close();
  load_menu();
  // Asks the network afresh at each call. Exactly one banner may be up, so a panel's banner left
  // beside the menu's fails as surely as none at all.
  auto top_banner = [&] {
    const auto shown = game.ads_sdk->shown_banners();
    return shown.size() == 1 && shown[0].position == sdk::ads::AdPosition::Top && shown[0].loaded &&
           shown[0].size == sdk::ads::AdSize::Banner();
  };
  ASSERT_TRUE(top_banner()) << "shown on entry";
  const struct {
    const char* open;
    const char* back;
  } side_panels[] = {{"SettingBtn", "SettingBackBtn"}, {"CollectionBtn", "CollectionBackBtn"}};
  // The second visit repeats both trips, so a banner lost through state left by the first round is
  // caught.
  for (int visit = 0; visit < 2; ++visit)
    for (const auto& p : side_panels) {
      SCOPED_TRACE(p.open);
      game.press(p.open);
      EXPECT_TRUE(top_banner()) << "the panel's own";
      game.press(p.back);
      expect_only("MainMenuPanel");
      EXPECT_TRUE(top_banner()) << "back with the menu";
    }
}

TEST_F(MainMenuTest, WithoutNetworkNoBannerCallIsMadeAndTheMenusWork) {
  auto& ads = add_facade();
  game.network.state = engine::Reachability::None;
  load_menu();
  game.press("PlayBtn");
  game.press("Mission");
  // Checked after the play and mission presses, so it covers those screens too; offline, even the
  // readiness query must not be made.
  for (const char* call : {"IsSmallBannerReady", "LoadSmallBanner", "ShowSmallBanner(Top)"})
    EXPECT_FALSE(ads.called(call)) << call;
  EXPECT_TRUE(shown("LevelSelection"));
  EXPECT_EQ(game.key("Mode"), 1);
}

TEST_F(MainMenuTest, MusicPlaysAndButtonsClickThroughTheMenuPlayers) {
  load_menu();
  auto* music = game.obj("MusicSource").get<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->playing());
  EXPECT_TRUE(music->loop);
  auto& played = game.eng.audio().played;
  const std::string click = game.obj("SoundSource").get<engine::AudioSource>()->clip;
  auto clicks = [&] { return std::count(played.begin(), played.end(), click); };
  // Counted as a difference because the clip may have played already on entry. One press must add
  // exactly one: a button wired twice would give before + 2.
  const auto before = clicks();
  game.press("SettingBtn");
  EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
