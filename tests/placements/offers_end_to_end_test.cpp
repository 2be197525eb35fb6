// Every rewarded offer end to end on the real scenes, the real ad manager and the stand-in ads
// network: the offer button, the loading panel, the video, the payout into the right mode; and
// the same offer offline, without a video, and with the video closed early.
#include <gtest/gtest.h>

#include <functional>

#include "core/keys.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "placements/returning_player.h"
#include "placements/rewarded_loading_ads.h"
#include "sorting/sorting_manager.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;

struct OfferCase {
  int code;
  const char* scene;
  std::function<void(TestGame&)> before_load;  // keys the offer needs before its scene opens
  std::function<void(TestGame&)> open;         // the player's presses up to the offer button
  std::string_view key;                        // the key the payout changes
  int expected;                                // its value once paid
};

constexpr const char* kSorting = "3_CapsGamePlaySorting";
constexpr const char* kMatching = "2_CapsGamePlayOpen";
const std::string_view kSortUnlock[] = {k::BombSortUnlock, k::DinoSortUnlock, k::PandaSortUnlock,
                                        k::PenguinSortUnlock};
const std::string_view kMatchLock[] = {k::MatchBomblock, k::MatchDinolock, k::MatchPandalock,
                                       k::MatchPenguinlock};
const std::string_view kMatchCharge[] = {k::MatchBombDestroy, k::MatchDinoDestroy,
                                         k::MatchPandaDestroy, k::MatchPenguinDestroy};

std::string at(const char* field, int i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}
void nothing(TestGame&) {}

std::vector<OfferCase> cases() {
  std::vector<OfferCase> all;
  all.push_back({9, kSorting, nothing, [](TestGame& g) { g.press("SkipLevelBtn"); },
                 k::SortingLevelIndex, 1});
  all.push_back(
      {4, kSorting, nothing, [](TestGame& g) { g.press("ProCapBtn"); }, k::SortingMaterialPref, 2});
  for (int h = 0; h < 4; ++h)
    all.push_back({5 + h, kSorting, nothing,
                   [h](TestGame& g) { g.press(at("AnimalWatchBtn", h) + "/Watch"); },
                   kSortUnlock[h], 1});
  for (int h = 0; h < 4; ++h)
    all.push_back({10 + h, kMatching, nothing,
                   [h](TestGame& g) { g.press(at("AnimalWatchBtnList", h)); }, kMatchLock[h], 1});
  const int charge_code[] = {1, 14, 15, 16};
  for (int h = 0; h < 4; ++h)
    all.push_back({charge_code[h], kMatching,
                   [h](TestGame& g) {
                     g.eng.store().set(kMatchLock[h], 1);
                     g.eng.store().set(k::DealFirstTime, 1);  // no first-entry bomb
                     g.eng.store().set(kMatchCharge[h], 0);
                   },
                   [h](TestGame& g) {
                     g.press(at("AnimalDestoryBtnList", h));  // none left: the offer panel
                     g.press(at("RewardAnimalBtn", h));
                   },
                   kMatchCharge[h], 1});
  all.push_back({3, kMatching, nothing,
                 [](TestGame& g) {
                   g.eng.store().set(k::DealStock, 0);
                   g.press("DealBtn");  // out of deals: the offer panel
                   g.press("DealRewardBtn");
                 },
                 k::DealStock, 5});
  all.push_back({2, kMatching, nothing,
                 [](TestGame& g) {
                   // A full bar offers the new cap.
                   g.store.set(k::BarGift, 1);  // the round's gift answered: the cap comes alone
                   g.obj("NewCoinBar").get<engine::ProgressBar>()->set_fill(1);
                   matching::Manager::ins->FillamountCheck();
                   g.press("PremiumCapBtn");
                 },
                 k::LevelIndex, 1});
  return all;
}

enum class Ending { Watched, ClosedEarly, NoVideo, Offline };

struct OfferRun {
  TestGame game;
  // A returning player: the start-up scene creates the ad manager, then the menu opens.
  explicit OfferRun(const OfferCase& c, Ending ending) {
    launch_returning_player(game);
    if (ending == Ending::NoVideo) game.ads_sdk->network().set_fill_all(false);
    c.before_load(game);
    game.load(c.scene);
    game.eng.run_for(1);
    // The endless screen's offers are off while offline, so there the network goes during the
    // wait for the video; the mission's are pressed offline.
    const bool drop_first = ending == Ending::Offline && std::string_view(c.scene) != kMatching;
    if (drop_first) game.network.state = engine::Reachability::None;
    c.open(game);
    if (ending == Ending::Offline && !drop_first) game.network.state = engine::Reachability::None;
    before = game.key(c.key);  // the presses themselves pay nothing
  }
  // Runs until a video is on screen or the loading panel has given up.
  bool video_shown() {
    for (int i = 0; i < 60 * 12; ++i) {
      if (game.ads_sdk->screen_ad()) return true;
      game.eng.step();
    }
    return false;
  }
  int before = 0;
};

TEST(OffersEndToEnd, EachCodeIsPaidIntoItsModeOnlyWhenItsVideoIsWatched) {
  for (const OfferCase& c : cases()) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    OfferRun run(c, Ending::Watched);
    EXPECT_EQ(run.game.key(k::Reward), c.code);
    ASSERT_TRUE(run.video_shown());
    EXPECT_EQ(run.game.key(c.key), run.before) << "nothing before the end of the video";
    EXPECT_TRUE(run.game.ads_sdk->screen_ad()->rewarded);
    run.game.ads_sdk->watch_to_end();
    run.game.eng.run_for(1);
    EXPECT_EQ(run.game.key(c.key), c.expected);
    EXPECT_FALSE(run.game.obj("RewardedLoadingPanel").active_self());
  }
}

TEST(OffersEndToEnd, ClosedEarlyOfflineOrWithoutAVideoNothingIsPaidAndThePanelCloses) {
  for (Ending ending : {Ending::ClosedEarly, Ending::NoVideo, Ending::Offline}) {
    for (const OfferCase& c : cases()) {
      SCOPED_TRACE("code " + std::to_string(c.code) + " ending " +
                   std::to_string(static_cast<int>(ending)));
      OfferRun run(c, ending);
      bool shown = run.video_shown();
      EXPECT_EQ(shown, ending == Ending::ClosedEarly);
      if (shown) {
        run.game.ads_sdk->close();
        run.game.eng.run_for(1);
      }
      EXPECT_EQ(run.game.key(c.key), run.before);
      EXPECT_FALSE(run.game.obj("RewardedLoadingPanel").active_self());
      if (c.code == 2) {
        // The new cap unpaid is still the bar's offer: its panel is up again, with the free
        // choice as the way on.
        EXPECT_TRUE(run.game.obj("UnlockCapPanel").active());
      } else {
        // The board shows again, but not through an offer panel that is still up (the deals'
        // and the power-ups' panels stay until they are closed or paid). The sorting gift
        // (code 4), whose watched video restores the screen from its own sequence, leaves the
        // board showing and playable too.
        const bool covered = c.scene == kMatching && matching::Manager::ins->Covered();
        EXPECT_EQ(run.game.obj("GridObject").active(), !covered);
        if (c.scene == kSorting) {
          EXPECT_FALSE(sorting::SortingManager::ins->Covered());
        }
        if (covered) {
          run.game.press(c.code == 3 ? "DealCloseBtn" : "PowerUpCloseBtn");
          EXPECT_TRUE(run.game.obj("GridObject").active());
        }
      }
    }
  }
}

TEST(OffersEndToEnd, TheVideoArrivingMidCountHurriesTheLoadingPanel) {
  const OfferCase panda = cases()[4];  // code 7, sorting
  ASSERT_EQ(panda.code, 7);
  OfferRun run(panda, Ending::Watched);
  auto* panel = placements::RewardedLoadingAds::ins;
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->Loading_Time, 1.2f);
  run.game.eng.run_for(2.6);  // the rewarded video's latency in the shipped network settings
  EXPECT_FLOAT_EQ(panel->Loading_Time, 5.0f);
  EXPECT_TRUE(run.video_shown());
}

}  // namespace
