// Coins read in one form on every screen: each balance label and what a match pays.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "matching/manager.h"
#include "support/test_game.h"

namespace {

std::string text_of(TestGame& game, const std::string& name) {
  return game.obj(name).get<engine::Label>()->text;
}

TEST(CoinLabels, EveryScreenShowsCoinsInTheShortForm) {
  const struct {
    const char* scene;
    const char* press;  // a button that opens the screen, or null
    const char* label;
    const char* text;
  } cases[] = {
      {"0_MainMenu", nullptr, "ScoringText[0]", "12.5K $"},
      {"0_MainMenu", "SettingBtn", "ScoringText[1]", "12.5K $"},
      {"0_MainMenu", "PlayBtn", "CoinText", "12.5K $"},
      {"3_CapsGamePlaySorting", nullptr, "CoinText", "12.5K $"},
      {"3_CapsGamePlaySorting", nullptr, "CoinTextComp", "12.5K $"},
      {"3_CapsGamePlaySorting", nullptr, "CoinReward", "+200.0$"},
      {"2_CapsGamePlayOpen", nullptr, "CoinText", "12.5K $"},
      {"2_CapsGamePlayOpen", nullptr, "CoinGiftText", "12.5K $"},  // the gift panel read "12500"
      {"2_CapsGamePlayOpen", nullptr, "CoinReward", "+100.0$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.label);
    matching::Manager::ResetStatics();
    TestGame game;
    game.store.set("Coin", 12'500);
    game.load(c.scene);
    if (c.press) game.press(c.press);
    EXPECT_EQ(text_of(game, c.label), c.text);
  }
  matching::Manager::ResetStatics();
}

}  // namespace
