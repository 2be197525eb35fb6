/*
 * Builds a scene of one object and checks that a code lands in the store under the Reward key, by
 * a direct call and by a call by name.
 */
#include <gtest/gtest.h>

#include "core/keys.h"
#include "core/reward_pref.h"
#include "support/test_game.h"

namespace {

TEST(RewardPref, OfferButtonsStoreTheirCodeUnderReward) {
  TestGame game;
  game.eng.scenes().add("Offers", 90,
                        [](engine::Scene& s) { s.create("RewardPref").add<core::RewardPref>(); });
  game.load("Offers");
  auto* pref = game.obj("RewardPref").get<core::RewardPref>();
  ASSERT_NE(pref, nullptr);
  pref->RewardPrefSet(9);
  EXPECT_EQ(game.key(core::keys::Reward), 9);
  // Buttons reach it by the operation's name.
  EXPECT_TRUE(pref->call("RewardPrefSet", 16));
  // 16 differs from the 9 stored before, so a call that changed nothing fails here.
  EXPECT_EQ(game.key(core::keys::Reward), 16);
}

}  // namespace
