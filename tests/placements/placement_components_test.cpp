// Placements show and hide their ad with their panel, and only ask the facade when it exists.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "placements/banner_placements.h"
#include "placements/recording_mediation.h"

namespace {

using placements::BannerAdz;
using placements::Show_Admob_InterstitialAd;
using placements::ShowMediumRectangle;

struct Placements : ::testing::Test {
  // Declared before the engine, which keeps a pointer to it, so the network is built first and
  // destroyed last.
  engine::FakeNetwork network;
  engine::Engine eng{engine::Services{.network = &network}};
  RecordingMediation* ads = nullptr;
  engine::Object* panel = nullptr;

  // Loads a one-panel scene and runs a frame, so a panel that starts visible has already made its
  // show request on return. Passing false for panel_visible lets the test choose the moment of the
  // first show. Without a facade, ads stays null and must not be read.
  template <class P>
  P& build(bool with_facade = true, bool panel_visible = true) {
    P* placed = nullptr;
    eng.scenes().add("S", 0, [&](engine::Scene& s) {
      if (with_facade) ads = &s.create("Ads").add<RecordingMediation>();
      panel = &s.create("Panel");
      placed = &panel->add<P>();
      panel->set_active(panel_visible);
    });
    eng.scenes().load("S");
    eng.step();
    return *placed;
  }
};

TEST_F(Placements, FiveShowHideCyclesOfABannerPanelIssueFiveOfEachInOrder) {
  build<BannerAdz>();
  // Loading already gave the first show, so four hide and show pairs plus the last hide make 1 + 4
  // shows and 4 + 1 hides.
  for (int i = 0; i < 4; ++i) {
    panel->set_active(false);
    panel->set_active(true);
  }
  panel->set_active(false);
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    expected.push_back("ShowSmallBanner:Top");
    expected.push_back("HideSmallBannerEvent");
  }
  EXPECT_EQ(ads->calls, expected);
}

TEST_F(Placements, OfflineBannersAreNotShownButStillHidden) {
  // Must come before build(), because the visible panel would ask for its banner while the scene
  // starts.
  network.state = engine::Reachability::None;
  build<BannerAdz>();
  panel->set_active(false);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideSmallBannerEvent"}));
}

TEST_F(Placements, AMediumRectangleShowsOnlyWhenItsSwitchAllowsButAlwaysHides) {
  auto& medium = build<ShowMediumRectangle>(true, false);
  panel->set_active(true);
  panel->set_active(false);
  // The first cycle ran with the switch off and left only a hide; from here a show is recorded
  // too.
  medium.IsShowMedium = true;
  panel->set_active(true);
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"HideMediumBannerEvent", "ShowMediumBanner:Bottom"}));
}

TEST_F(Placements, AnInterstitialPlacementShowsWhenReadyElseLoadsAndShowsLaterOnRequest) {
  auto& inter = build<Show_Admob_InterstitialAd>(true, false);
  inter.ShowInterStitial();
  EXPECT_TRUE(ads->calls.empty()) << "never visible online: nothing to show later";
  panel->set_active(true);
  EXPECT_TRUE(inter.Go);
  // interstitial_ready is still false, yet this request reaches the facade, since the panel has
  // been visible online once.
  inter.ShowInterStitial();
  panel->set_active(false);
  ads->interstitial_ready = true;
  panel->set_active(true);
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"LoadInterstitial", "ShowInterstitial", "ShowInterstitial"}));
}

TEST_F(Placements, WithoutAFacadeNothingHappens) {
  build<BannerAdz>(false);
  panel->set_active(false);
  panel->set_active(true);
  EXPECT_FALSE(panel->get<BannerAdz>()->mediation);
}

}  // namespace
