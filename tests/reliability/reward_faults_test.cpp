// A rewarded video whose end comes back late, after the player has left the scene that asked
// for it: nothing is paid into a scene that is gone, nothing of it is touched, and a view that
// ends while the scene is there pays exactly once.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "placements/recording_mediation.h"
#include "support/test_game.h"

namespace reliability {
namespace {

constexpr int kSkipLevelOffer = 9;  // pays one level skip: "SortingLevelLock" + 1
constexpr int kLock = 3;

// The sorting scene with a facade that lives across scene loads, as the ad manager does.
struct RewardScene {
  TestGame game;
  RecordingMediation* ads = nullptr;

  RewardScene() {
    game.load("0_MainMenu");
    auto& o = game.eng.scenes().active()->create("AdManager");
    ads = &o.add<RecordingMediation>();
    game.eng.scenes().keep_alive(o);
    game.store.set(core::keys::SortingLevelLock, kLock);
    game.store.set(core::keys::SortingLevelIndex, kLock);
    game.load("3_CapsGamePlaySorting");
  }
  // Opens the rewarded loading panel on the skip offer with a video ready: it asks for the view.
  void ask_for_a_view() {
    ads->rewarded_ready = true;
    game.store.set(core::keys::Reward, kSkipLevelOffer);
    game.obj("RewardedLoadingPanel").set_active(true);
    game.eng.run_for(0.5);
  }
};

TEST(RewardFaultsTest, AViewEndingInItsScenePaysOnce) {
  RewardScene r;
  r.ask_for_a_view();
  ASSERT_TRUE(r.ads->pending_reward) << "the offer asked for no video";
  r.ads->earn();
  r.game.eng.run_for(0.5);
  EXPECT_EQ(r.game.key(core::keys::SortingLevelLock), kLock + 1);
  r.ads->earn();  // a second end of the same view
  r.game.eng.run_for(0.5);
  EXPECT_EQ(r.game.key(core::keys::SortingLevelLock), kLock + 1);
}

TEST(RewardFaultsTest, AViewEndingAfterItsSceneIsGonePaysNothingAndHarmsNothing) {
  RewardScene r;
  r.ask_for_a_view();
  ASSERT_TRUE(r.ads->pending_reward) << "the offer asked for no video";
  r.game.load("0_MainMenu");
  r.ads->earn();  // the sanitizer builds see any touch of the destroyed scene
  r.game.eng.run_for(0.5);
  EXPECT_EQ(r.game.key(core::keys::SortingLevelLock), kLock);
  r.game.load("3_CapsGamePlaySorting");
  r.game.eng.run_for(0.5);
  EXPECT_EQ(r.game.key(core::keys::SortingLevelLock), kLock);
}

}  // namespace
}  // namespace reliability
