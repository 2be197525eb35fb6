/*
 * Checks how scenes reach the ad manager through FindMediation, and how the handler's short-named
 * calls and shared statuses behave. The look-up is tried with no manager at all, then with a
 * recording one on a persistent object that outlives scene loads. The recorder keeps each
 * operation as text, so forwarding is checked by name, argument and order. Statuses are static and
 * outlast a single test, which is why the fixture resets them first.
 */
#include <gtest/gtest.h>

#include "ads/mediation_handler.h"
#include "placements/recording_mediation.h"
#include "scenes/scene_list.h"
#include "support/test_game.h"

namespace {

using ads::BannerPosition;

const char* const kGameScenes[] = {core::scenes::kStartUp, core::scenes::kMainMenu,
                                   core::scenes::kMatching, core::scenes::kSorting};

TEST(Facade, WithoutAnAdManagerEverySceneFindsNoneAndStillRuns) {
  TestGame game;
  // The start-up scene is left out: it is where the ad manager is made.
  for (const char* s : {core::scenes::kMainMenu, core::scenes::kMatching, core::scenes::kSorting}) {
    game.load(s);
    EXPECT_EQ(ads::FindMediation(game.eng), nullptr) << s;
    game.eng.run_for(5.0);  // past the screens' start-up steps and the analytics start-up
    ASSERT_NE(game.eng.scenes().active(), nullptr);
  }
}

// The manager pointer is borrowed: the persistent object owns the component, so the pointer
// dangles once that object is destroyed.
struct FacadeWithManager : ::testing::Test {
  TestGame game;
  RecordingMediation* manager = nullptr;
  void SetUp() override {
    ads::MediationHandler::ResetStatuses();
    auto& o = game.eng.scenes().persistent().create("AdsManager");
    manager = &o.add<RecordingMediation>();
  }
};

TEST_F(FacadeWithManager, TheOneManagerIsFoundFromEverySceneItSurvives) {
  // The start-up scene is included here, so loading it with a manager already in place must still
  // find this same one.
  for (const char* s : kGameScenes) {
    game.load(s);
    EXPECT_EQ(ads::FindMediation(game.eng), manager) << s;
  }
  game.eng.find("AdsManager")->destroy();
  // The look-up is checked only after a frame has run, which gives the engine the chance to finish
  // the removal.
  game.eng.step();
  EXPECT_EQ(ads::FindMediation(game.eng), nullptr);
}

TEST_F(FacadeWithManager, ConveniencesForwardToTheOperationsTheyName) {
  // Calls go through the base type, as a game's would, while the recorder is read through its own
  // type.
  ads::MediationHandler& facade = *manager;
  facade.ShowSbanner(BannerPosition::Top);
  facade.ShowMbanner(BannerPosition::Bottom);
  facade.hideSmallBanner();
  facade.HideSmallAdaptiveBanner();
  facade.hideMediumBanner();
  EXPECT_EQ(manager->calls,
            (std::vector<std::string>{"ShowSmallBanner:Top", "ShowMediumBanner:Bottom",
                                      "HideSmallBannerEvent", "HideSmallAdaptiveBannerEvent",
                                      "HideMediumBannerEvent"}));
}

TEST(Facade, StatusesStartNotLoadedAndResetToIt) {
  using ads::AdLoadingStatus;
  using H = ads::MediationHandler;
  // Three different values other than NotLoaded, so a reset that did nothing would fail the loop
  // below.
  H::iAdStatus = AdLoadingStatus::Loaded;
  H::rAdStatus = AdLoadingStatus::Loading;
  H::riAdStatus = AdLoadingStatus::NoInventory;
  H::ResetStatuses();
  for (auto s :
       {H::iAdStatus, H::smallBannerStatus, H::smallAdaptiveBannerStatus, H::smallSmartBannerStatus,
        H::mediumBannerStatus, H::vAdStatus, H::rAdStatus, H::riAdStatus})
    EXPECT_EQ(s, AdLoadingStatus::NotLoaded);
  // Pins the numeric values, which reordering the enumerators would change.
  EXPECT_EQ(static_cast<int>(AdLoadingStatus::NoInventory), 3);
  EXPECT_EQ(static_cast<int>(ads::AdType::Ad), 1);
}

}  // namespace
