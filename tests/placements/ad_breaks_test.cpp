// Gameplay ad breaks on the real play scenes: when they open, how they count, how they close.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "matching/manager.h"
#include "placements/ad_breaks.h"
#include "placements/recording_mediation.h"
#include "support/test_game.h"

namespace {

using placements::InterstitialMatching;
using placements::InterstitialSorting;

struct AdBreaks : ::testing::Test {
  TestGame game;
  // Null until with_facade is called. The component belongs to the persistent scene, so the
  // pointer stays good across scene loads.
  RecordingMediation* ads = nullptr;

  void SetUp() override { matching::Manager::ResetStatics(); }
  void with_facade() {
    auto& o = game.eng.scenes().persistent().create("Ads");
    ads = &o.add<RecordingMediation>();
  }
  bool shown(const char* name) { return game.obj(name).active(); }
  // Without a facade no ad can be shown, so the count is 0 instead of a null access.
  int shows() {
    return ads ? static_cast<int>(
                     std::count(ads->calls.begin(), ads->calls.end(), "ShowInterstitial"))
               : 0;
  }
  // A break the match counter opened, as the 14th match does.
  void open_matching_break_from_counter() {
    game.store.set(core::keys::AdBreak, 14);
    // This flag marks the break as the counter's own. Only then does closing it put AdBreak back
    // to 0; the slot purchase test leaves it unset and keeps its 5.
    matching::Manager::matchingadsbool = true;
    matching::Manager::ins->AdsBreakMatchingOn();
  }
};

TEST_F(AdBreaks, AMatchingBreakCountsAboutEightSecondsThenShowsTheAdAndRestartsTheCounter) {
  with_facade();
  game.load("2_CapsGamePlayOpen");
  open_matching_break_from_counter();
  EXPECT_TRUE(shown("AdsBreakMatching"));
  EXPECT_FALSE(shown("GridObject"));
  // Opening the break requests the ad, which leaves the whole count for it to load.
  EXPECT_EQ(ads->calls.back(), "LoadInterstitial");
  game.eng.run_for(8.2);
  EXPECT_TRUE(shown("AdsBreakMatching"));
  game.eng.run_for(0.2);
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_EQ(shows(), 1) << "shown even if it never loaded; the facade decides";
  EXPECT_EQ(game.key(core::keys::AdBreak), 0);
  EXPECT_FALSE(matching::Manager::matchingadsbool);
}

TEST_F(AdBreaks, ABreakAfterASlotPurchaseLeavesTheMatchCounterAlone) {
  game.load("2_CapsGamePlayOpen");
  game.store.set(core::keys::AdBreak, 5);
  matching::Manager::ins->AdsBreakMatchingOn();  // not opened by the counter
  // Nine seconds is past the end of the count, so the break has closed and would have reset the
  // counter by now.
  game.eng.run_for(9);
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_EQ(game.key(core::keys::AdBreak), 5);
}

TEST_F(AdBreaks, OfflineABreakClosesOnTheFrameItOpens) {
  // The facade is present so that the missing load request is due to the network and not to having
  // nobody to ask.
  with_facade();
  game.network.state = engine::Reachability::None;
  game.load("2_CapsGamePlayOpen");
  open_matching_break_from_counter();
  // No frame has run since the break opened, so it must close inside the opening call itself, and
  // still bring back the grid and reset the counter.
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_EQ(game.key(core::keys::AdBreak), 0);
  EXPECT_TRUE(ads->calls.empty() || std::find(ads->calls.begin(), ads->calls.end(),
                                              "LoadInterstitial") == ads->calls.end());

  game.load("3_CapsGamePlaySorting");
  game.obj("InsterstitialadsBreak").set_active(true);
  EXPECT_FALSE(shown("InsterstitialadsBreak"));
}

TEST_F(AdBreaks, AReadyInterstitialIsShownAtOnceAndTheSortingBreakGoes) {
  with_facade();
  // Set before the break opens, because readiness is looked at on opening and no frame runs before
  // the checks.
  ads->interstitial_ready = true;
  game.load("3_CapsGamePlaySorting");
  game.obj("InsterstitialadsBreak").set_active(true);
  EXPECT_FALSE(shown("InsterstitialadsBreak"));
  EXPECT_EQ(shows(), 1);
}

TEST_F(AdBreaks, AnInterstitialLoadingMidCountBringsTheEndSooner) {
  with_facade();
  game.load("3_CapsGamePlaySorting");
  game.obj("InsterstitialadsBreak").set_active(true);
  game.eng.run_for(4.0);
  auto* brk = InterstitialSorting::ins;
  ASSERT_NE(brk, nullptr);
  // Four seconds at 0.12 a second give 0.48.
  EXPECT_NEAR(brk->SliderBar->fill(), 0.48f, 0.01f);
  // The fill per second follows Loading_Time divided by 10: 1.2 gives 0.12 and 5 gives 0.5. The
  // remaining 0.52 then takes about 1.04 seconds, so the break is open after 1.0 and closed after
  // 1.1.
  brk->Loading_Time = 5;  // what the ad manager does when an interstitial has loaded
  game.eng.run_for(1.0);
  EXPECT_TRUE(shown("InsterstitialadsBreak"));
  game.eng.run_for(0.1);
  EXPECT_FALSE(shown("InsterstitialadsBreak"));
  // Closing restores the text and the slow rate, so the next break starts from the beginning at
  // normal speed.
  EXPECT_EQ(brk->loadingTxt->text, "0");
  EXPECT_FLOAT_EQ(brk->Loading_Time, 1.2f);
}

TEST_F(AdBreaks, WithoutAFacadeTheCountStillRunsToItsEndAndCloses) {
  game.load("3_CapsGamePlaySorting");
  game.obj("InsterstitialadsBreak").set_active(true);
  game.eng.run_for(8.2);
  EXPECT_TRUE(shown("InsterstitialadsBreak"));
  // After 8.2 seconds the fill is 0.984, shown as 98%.
  EXPECT_EQ(InterstitialSorting::ins->loadingTxt->text, "<size=40>98%</size>");
  game.eng.run_for(0.2);
  EXPECT_FALSE(shown("InsterstitialadsBreak"));
}

}  // namespace

namespace {
TEST(UnlockingBreak, NeverClosesItselfAndLogsItsSteps) {
  engine::RecordingLog log;
  // Only the log is supplied, since this break is built by hand in a bare scene and needs no game
  // data.
  engine::Engine eng{engine::Services{.log = &log}};
  placements::InterstitialUnlocking* brk = nullptr;
  // The builder assigns brk through the captured reference, so the pointer is null until the scene
  // has been built.
  eng.scenes().add("S", 0, [&](engine::Scene& s) {
    auto& panel = s.create("UnlockBreak");
    brk = &panel.add<placements::InterstitialUnlocking>();
    // The break reads its bar and label through these pointers, so both are wired up before the
    // first frame.
    brk->SliderBar = &s.create("SliderBar", &panel).add<engine::ProgressBar>();
    brk->loadingTxt = &s.create("loadingTxt", &panel).add<engine::Label>();
  });
  eng.scenes().load("S");
  eng.step();
  // The other breaks end after about 8.3 seconds, so nine are enough to show that this one stays
  // open.
  eng.run_for(9);
  EXPECT_TRUE(brk->object().active());
  EXPECT_TRUE(brk->once);
  EXPECT_TRUE(log.contains("Introcut"));
  EXPECT_TRUE(log.contains("Reward1_Not Ready"));
}
}  // namespace
