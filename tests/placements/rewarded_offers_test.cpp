// Offers, payouts and the rewarded loading panel, against stand-in mode controllers that record
// which game operation each payout reached.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "engine/engine.h"
#include "placements/recording_mediation.h"
#include "placements/rewarded_loading_ads.h"
#include "placements/rewarded_offers.h"

namespace {

using namespace placements;

// Records the operations of a mode controller that the offer table names.
class FakeController : public engine::Component {
 public:
  // Exposes one recorder per distinct operation named in kOffers: rows without an operation are
  // passed over, and has_operation keeps a name that several rows might share from being exposed
  // twice. The recorder holds its own copy of the name because it runs long after this loop has
  // ended.
  explicit FakeController(std::string type) : type_(std::move(type)) {
    for (const OfferRow& row : kOffers)
      if (!row.game_operation.empty() && !has_operation(row.game_operation))
        expose(std::string(row.game_operation),
               [this, op = std::string(row.game_operation)] { calls.push_back(op); });
    for (auto op : {"Scoring", "AdsRewardOff"})
      expose(op, [this, op = std::string(op)] { calls.push_back(op); });
  }
  // Returns the constructor's string, so one class can pose as "Manager" or as "SortingManager".
  std::string_view type_name() const override { return type_; }
  std::vector<std::string> calls;

 private:
  std::string type_;
};

struct OfferScene {
  // network and store come before eng because the engine is given their addresses: members are
  // built in this order and destroyed in reverse, so both outlive it.
  engine::FakeNetwork network;
  engine::MemoryStore store;
  engine::Engine eng{engine::Services{.store = &store, .network = &network}};
  // Null until build() has loaded the scene; they then point at components made for that scene, so
  // a test must call build() before it uses them.
  RecordingMediation* ads = nullptr;
  FakeController* ctl = nullptr;
  RewardedLoadingAds* panel = nullptr;

  // A mode scene: controller, board objects, the reward components and the loading panel.
  void build(std::string controller, int mode) {
    store.set(core::keys::Mode, mode);
    eng.scenes().add("S", 0, [this, controller](engine::Scene& s) {
      ads = &s.create("Ads").add<RecordingMediation>();
      ctl = &s.create("Ctl").add<FakeController>(controller);
      for (auto name : {"GridObject", "CapBucket", "EnvAnimalParent", "EnvAnimalModeHub",
                        "GamePlaySCreen", "DealStockPanel", "UnlockCapPanel", "GiftCircleParticle"})
        s.create(name);
      auto& rewards = s.create("Rewards");
      rewards.add<RewardedVideoAdz>();
      rewards.add<RewardsGive>();
      auto& p = s.create("RewardedLoadingPanel");
      panel = &p.add<RewardedLoadingAds>();
      panel->SliderBar = &s.create("SliderBar", &p).add<engine::ProgressBar>();
      panel->loadingTxt = &s.create("loadingTxt", &p).add<engine::Label>();
      // Hidden with its bar and label already attached, because open() relies on the change from
      // inactive to active to start an offer.
      p.set_active(false);
    });
    eng.scenes().load("S");
    eng.step();
  }
  void cover_board() {
    for (auto name : {"GridObject", "CapBucket"}) eng.find(name)->set_active(false);
  }
  void open(int code) {
    // The code goes into the store first: with a video ready the panel dispatches inside
    // set_active, before another frame runs, so it would otherwise act on an old code.
    store.set(core::keys::Reward, code);
    panel->object().set_active(true);
  }
  bool shown(const char* name) { return eng.find(name)->active(); }
};

struct Offers : ::testing::Test, OfferScene {};

TEST_F(Offers, EveryCodeReachesItsGameOperationOnceTheVideoIsWatched) {
  for (const OfferRow& row : kOffers) {
    // Code 3 is checked in the next test, through the store and the board objects it changes.
    if (row.code == 3) continue;
    SCOPED_TRACE(row.code);
    bool sorting = row.mode == OfferMode::Sorting;
    // A fresh scene for this row, shadowing the fixture's own, so calls recorded for one offer
    // cannot count for the next.
    OfferScene t;
    t.build(sorting ? "SortingManager" : "Manager", sorting ? 1 : 0);
    t.ads->rewarded_ready = true;
    t.open(row.code);
    EXPECT_FALSE(t.panel->object().active()) << "dispatched and closed in the same frame";
    EXPECT_TRUE(std::find(t.ctl->calls.begin(), t.ctl->calls.end(), row.game_operation) ==
                t.ctl->calls.end())
        << "nothing is paid before the video ends";
    t.ads->earn();
    EXPECT_EQ(std::count(t.ctl->calls.begin(), t.ctl->calls.end(), row.game_operation), 1);
    t.ads->earn();  // a second end-of-video notification pays nothing more
    EXPECT_EQ(std::count(t.ctl->calls.begin(), t.ctl->calls.end(), row.game_operation), 1);
  }
}

TEST_F(Offers, TheDealRewardRefillsFiveDealsAndRestoresTheBoardItself) {
  build("Manager", 0);
  // Starting from 2 makes the expected 7 prove an addition of five, not a fixed value put in.
  store.set(core::keys::DealStock, 2);
  ads->rewarded_ready = true;
  eng.find("DealStockPanel")->set_active(true);
  cover_board();
  open(3);
  ads->earn();
  EXPECT_EQ(store.get(core::keys::DealStock), 7);
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(shown("CapBucket"));
  EXPECT_FALSE(shown("DealStockPanel"));
  EXPECT_EQ(ctl->calls.back(), "Scoring");
}

TEST_F(Offers, OfflineNoVideoIsAskedForThePanelClosesAtOnceAndNothingIsPaid) {
  build("SortingManager", 1);
  network.state = engine::Reachability::None;
  // A ready video is set up on purpose, so the lost connection alone must stop the offer; the
  // empty call list shows that not even a load was asked for.
  ads->rewarded_ready = true;
  cover_board();
  open(7);
  EXPECT_FALSE(panel->object().active());
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_FALSE(ads->pending_reward);
}

TEST_F(Offers, WithoutAVideoTheCountTakesAboutEightSecondsThenRunsTheOfferAndRestores) {
  build("Manager", 0);
  cover_board();
  open(3);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"LoadRewardedVideo"}));
  // The bar gains a tenth of Loading_Time per second: at 1.2 that is 0.12, so it is full after 1 /
  // 0.12 = 8.33 s. Hence the panel is still open at 8.2 s and closed at 8.4 s.
  eng.run_for(8.2);
  EXPECT_TRUE(panel->object().active());
  EXPECT_EQ(panel->loadingTxt->text.rfind("<size=25>", 0), 0u);
  eng.run_for(0.2);
  EXPECT_FALSE(panel->object().active());
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_FLOAT_EQ(panel->SliderBar->fill(), 0);
  EXPECT_EQ(panel->loadingTxt->text, "0");
  EXPECT_FLOAT_EQ(panel->Loading_Time, 1.2f);
  EXPECT_EQ(ctl->calls, std::vector<std::string>{}) << "no video arrived: no reward";
}

TEST_F(Offers, AVideoArrivingMidCountEndsTheCountAtOnce) {
  build("SortingManager", 1);
  open(9);
  eng.run_for(3.0);
  EXPECT_NEAR(panel->SliderBar->fill(), 0.36f, 0.01f);
  EXPECT_TRUE(panel->object().active());
  panel->Loading_Time = 5;  // what the ad manager does when the video has loaded
  // The bar stands near 0.36 (3.0 s at 0.12 per second), far from full, so the close in the next
  // frame comes from this flag and not from the count running out.
  ads->rewarded_ready = true;
  eng.step();
  EXPECT_FALSE(panel->object().active()) << "the frame the video is ready";
  ads->earn();
  EXPECT_EQ(ctl->calls, (std::vector<std::string>{"SkipLevel"}));
}

TEST_F(Offers, TheSortingGiftOfferLeavesTheRestoreToItsGiftSequence) {
  build("SortingManager", 1);
  cover_board();
  open(4);
  // Nine seconds outlast the 8.33 s count. The panel closes, yet the board hidden by cover_board()
  // stays hidden, unlike after code 3.
  eng.run_for(9);
  EXPECT_FALSE(panel->object().active());
  EXPECT_FALSE(shown("GridObject"));
  EXPECT_FALSE(shown("GiftCircleParticle"));
}

TEST_F(Offers, ACodeOutsideTheTableLeavesThePanelOpenWithAStillBar) {
  build("SortingManager", 1);
  // No row has code 17, so no count starts: ten seconds at the usual speed would have filled the
  // bar.
  open(17);
  eng.run_for(10);
  EXPECT_TRUE(panel->object().active());
  EXPECT_FLOAT_EQ(panel->SliderBar->fill(), 0);
}

}  // namespace
