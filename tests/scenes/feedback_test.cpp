// The feedback of both play screens, built with the scene kit: every message and effect starts
// hidden and goes by itself a moment after it is shown, so none stays over the board for good;
// the few the game hides itself (the gift flow's) stay until it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_game.h"

namespace {

struct Screen {
  const char* scene;
  std::vector<const char*> go_by_themselves;
  std::vector<const char*> wait_for_the_game;
};

// Longer than any showing time in the shipped data.
constexpr double kLongerThanAnyShowing = 3.0;

TEST(SceneFeedback, EveryMessageAndEffectGoesByItselfOnceShown) {
  const Screen screens[] = {
      {"3_CapsGamePlaySorting",
       {"Emoji[0]", "Emoji[3]", "WrongCap", "Nice", "CoinReward", "Combo", "notcash", "NoMove",
        "HintFrom", "HintTo", "MatchCoinParticle", "LevelCompleteParticle", "DinoParticle",
        "BombParticle", "ItemBronkenParticle"},
       {"Level7GiftParticle", "GiftCircleParticle"}},
      {"2_CapsGamePlayOpen",
       {"Emoji[0]", "Emoji[3]", "WrongCap", "Nice", "CoinReward", "Combo", "notcash", "notnext",
        "MatchCoinParticle", "BombParticle", "ItemBronkenParticle", "CapShuffle[0]",
        "CapBucketSeries[0]", "CapUnlockParticle", "NewCapParticle"},
       {"GiftCircleParticle"}},
  };
  for (const Screen& screen : screens) {
    TestGame game;
    game.load(screen.scene);
    auto check = [&](const char* name, bool goes) {
      const std::string where = std::string(screen.scene) + ": " + name;
      engine::Object& o = game.obj(name);
      EXPECT_FALSE(o.active()) << where << " is up before anything showed it";
      o.set_active(true);
      game.eng.run_for(kLongerThanAnyShowing);
      EXPECT_EQ(o.active(), !goes) << where;
      o.set_active(false);
    };
    for (const char* name : screen.go_by_themselves) check(name, true);
    for (const char* name : screen.wait_for_the_game) check(name, false);
  }
}

}  // namespace
