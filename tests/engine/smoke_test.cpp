/*
 * Loads four scenes by name in one game and checks that each becomes the active one.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

TEST(Smoke, EveryPlaceholderSceneLoads) {
  TestGame game;
  for (const char* s : {"StartUp", "0_MainMenu", "2_CapsGamePlayOpen", "3_CapsGamePlaySorting"}) {
    game.load(s);
    ASSERT_NE(game.eng.scenes().active(), nullptr);
    EXPECT_EQ(game.eng.scenes().active()->name(), s);
  }
}
