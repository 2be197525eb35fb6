// The sorting screen's calls to the ad facade: its banner, and the rewarded offers it carries.
#include <algorithm>

#include "placements/recording_mediation.h"
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

// Drives the sorting screen against a recording facade and checks which ad calls it makes and what
// an earned reward changes. A test that wants ads calls facade() before starting the level; one
// that never calls it runs the screen with no facade at all.
class SortingAds : public SortingTest {
 protected:
  RecordingMediation& facade() {
    // Created on first use and kept on a persistent object, so the recorded calls can still be
    // read after a test loads another scene.
    if (!facade_) {
      auto& o = game.eng.scenes().persistent().create("AdsFacade");
      facade_ = &o.add<RecordingMediation>();
    }
    return *facade_;
  }
  bool called(const std::string& c) {
    const auto& calls = facade().calls;
    return std::find(calls.begin(), calls.end(), c) != calls.end();
  }
  RecordingMediation* facade_ = nullptr;
};

TEST_F(SortingAds, TheScreenAsksForItsBannerAndHidesItOnLeaving) {
  facade();
  start_level(2);
  EXPECT_TRUE(called("LoadSmallBanner"));
  game.load("0_MainMenu");
  EXPECT_TRUE(called("HideSmallBannerEvent"));
}

TEST_F(SortingAds, OfflineTheBannerIsNotAskedFor) {
  facade();
  // Set before the level starts, because the banner is asked for as the screen comes up.
  game.network.state = engine::Reachability::None;
  start_level(2);
  EXPECT_FALSE(called("LoadSmallBanner"));
  EXPECT_FALSE(called("ShowSmallBanner:Top"));
}

TEST_F(SortingAds, WithoutAFacadeTheScreenPlaysTheSame) {
  start_level(2);
  EXPECT_EQ(play(3), 3);
}

TEST_F(SortingAds, AWatchedVideoUnlocksTheFigureOfItsButton) {
  facade().rewarded_ready = true;
  start_level(2);
  game.press("AnimalWatchBtn[1]/1");
  game.eng.run_for(0.2);
  ASSERT_TRUE(called("ShowRewardedVideo"));
  // The reward arrives only here; showing the video alone unlocks nothing yet.
  facade().earn();
  game.eng.step();
  EXPECT_EQ(game.key(keys::DinoSortUnlock), 1);
  EXPECT_TRUE(shown("AnimalWatchModel[1]"));
}

TEST_F(SortingAds, TheSkipOfferSkipsTheLevel) {
  facade().rewarded_ready = true;
  start_level(3);
  game.store.set(keys::SortingLevelLock, 3);
  game.press("SkipLevelBtn");
  game.eng.run_for(0.2);
  facade().earn();
  game.eng.run_for(0.1);
  EXPECT_EQ(game.key(keys::SortingLevelIndex), 4);
  EXPECT_EQ(manager().LevelIndex, 4);
}

}  // namespace
}  // namespace sorting_test
