// Deals, gift points, the full bar and collecting a new cap.
#include <functional>
#include <vector>
#include "board/board_model.h"

#include "core/amount.h"
#include "engine/widgets.h"
#include "matching_fixture.h"

using Deals = MatchingTest;

TEST_F(Deals, ADealShufflesTheWholeBoardAfterOnePointTwoSeconds) {
  auto* first = slot(0).child(0);
  game.press("DealBtn");
  EXPECT_EQ(game.key(k::DealStock), 4);
  EXPECT_EQ(m().DealStockText->text, "4");
  EXPECT_FALSE(m().DealBtn->interactable);
  for (int s = 0; s <= 3; ++s) EXPECT_TRUE(shown("CapShuffle[" + std::to_string(s) + "]"));
  EXPECT_FALSE(shown("CapShuffle[4]"));
  EXPECT_TRUE(game.log.contains("DealPress_"));
  game.eng.run_for(1.1);
  EXPECT_EQ(slot(0).child(0), first);
  game.eng.run_for(0.2);
  EXPECT_TRUE(m().DealBtn->interactable);
  for (int s = 0; s <= 3; ++s) EXPECT_EQ(stack(s).size(), 4u);
  EXPECT_NE(slot(0).child(0), first);
  game.eng.run_for(1.0);
  EXPECT_FALSE(shown("CapShuffle[0]")) << "the shuffle effects hide themselves";
}

TEST_F(Deals, ADealClearsAHeldSelection) {
  tap_slot(0);
  ASSERT_NE(m().selectedgrid(), -1);
  game.press("DealBtn");
  tap_slot(1);  // taps wait for the reshuffle
  EXPECT_EQ(m().selectedgrid(), 0);
  game.eng.run_for(1.3);
  EXPECT_EQ(m().selectedgrid(), -1);
  EXPECT_EQ(m().LiftedCount(), 0);
}

TEST_F(Deals, FiveDealsInARowEmptyTheStockAndTheSixthOffersMore) {
  for (int d = 0; d < 5; ++d) {
    game.press("DealBtn");
    game.eng.run_for(1.3);
  }
  EXPECT_EQ(game.key(k::DealStock), 0);
  game.press("DealBtn");
  EXPECT_TRUE(shown("DealStockPanel"));
  EXPECT_FALSE(shown("GridObject"));
  EXPECT_FALSE(shown("CapBucket"));
  EXPECT_EQ(game.key(k::DealStock), 0);
  game.press("DealCloseBtn");
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_FALSE(shown("DealStockPanel"));
}

// Out of deals, a board without a move is reshuffled for free: the way out needs no video, and
// none comes offline. A board with a move still offers more deals for a video.
TEST_F(Deals, OutOfDealsABoardWithoutAMoveIsReshuffledForFree) {
  game.store.set(k::DealStock, 0);
  for (int s = 0; s < 4; ++s) set_stack(s, {s, (s + 1) % 4});
  ASSERT_FALSE(board::has_move(m().Model()));
  game.press("DealBtn");
  EXPECT_FALSE(shown("DealStockPanel"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(game.log.contains("A free deal: the board has no move"));
  game.eng.run_for(1.3);
  EXPECT_EQ(game.key(k::DealStock), 0);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(stack(s).size(), 4u);
  EXPECT_TRUE(board::has_move(m().Model()));
  game.press("DealBtn");
  EXPECT_TRUE(shown("DealStockPanel"));
}

// With every colour in play and four slots most boards have no move; every deal leaves one.
class DealsOnTheAllColoursBoard : public MatchingTest {
  void before_load() override { game.store.set(k::MaterialPref, 23); }
};

TEST_F(DealsOnTheAllColoursBoard, EveryDealLeavesAMove) {
  for (int d = 0; d < 40; ++d) {
    game.store.set(k::DealStock, 5);
    game.press("DealBtn");
    game.eng.run_for(1.3);
    ASSERT_TRUE(board::has_move(m().Model())) << "deal " << d;
    for (int s = 0; s < 4; ++s) ASSERT_EQ(stack(s).size(), 4u);
  }
}

TEST_F(Deals, TheDealOfferRecordsItsCode) {
  game.store.set(k::DealStock, 0);
  game.press("DealBtn");
  game.press("DealRewardBtn");
  EXPECT_EQ(game.key(k::Reward), 3);
}

using Gifts = MatchingTest;

TEST_F(Gifts, TheGiftPointOpensTheGiftPanel) {
  // Level 0 fills an eighth per match and gives a gift at a half.
  for (int i = 0; i < 3; ++i) make_match();
  EXPECT_FALSE(shown("GiftPanel"));
  make_match();
  EXPECT_EQ(m().NewCoinBar->fill(), 0.5f);
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_TRUE(shown("GiftCircleParticle"));
  EXPECT_FALSE(shown("GridObject"));
  EXPECT_FALSE(shown("GamePlaySCreen"));
  game.press("NoThanksBtn");
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(shown("GamePlaySCreen"));
  EXPECT_EQ(game.key(k::Coin), 400);
}

// One full-screen panel at a time: a fill that reaches a gift point and the full bar in one step
// opens the gift, and the new cap waits its turn under a board that stays covered.
TEST_F(Gifts, AGiftPointOfOneAndTheFullBarOpenOnePanelAfterTheOther) {
  m().GiftPoints[0] = 1.0f;
  m().NewCoinBar->set_fill(1.0f - m().MatchPoints[0]);
  make_match();
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_FALSE(shown("UnlockCapPanel"));
  EXPECT_EQ(m().NewCoinBar->fill(), 1.0f) << "full until the cap is collected";
  game.press("NoThanksBtn");
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_TRUE(shown("UnlockCapPanel"));
  EXPECT_TRUE(shown("CapUnlockParticle"));
  EXPECT_FALSE(shown("EnvAnimalParent"));
  EXPECT_FALSE(shown("GridObject"));
  EXPECT_FALSE(shown("GamePlaySCreen"));
  // Both choices show the colour they bring (the fourth, index 3), not one sprite for all.
  EXPECT_EQ(m().FreeCap->picture, m().TotalMaterial->at(3).picture);
  EXPECT_EQ(m().PremiumCap->picture, m().TotalMaterial->at(3).picture);
}

// The ad break of the 14th match and the gift point of the same match: the break first, then
// the gift, and the board only once both are done.
TEST_F(Gifts, AnAdBreakAndAGiftOfOneMatchComeInTurn) {
  game.store.set(k::AdBreak, 13);
  m().NewCoinBar->set_fill(0.5f - m().MatchPoints[0]);
  make_match();
  EXPECT_TRUE(shown("AdsBreakMatching"));
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("GridObject"));
  m().AdsBreakMatchingOff();
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_FALSE(shown("GridObject"));
  game.press("NoThanksBtn");
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(shown("GamePlaySCreen"));
}

// The feedback of the match that opens a panel goes with the board: it hid itself a second later
// and showed through the panel till then. A match that opens nothing still says what it paid.
TEST_F(Gifts, TheFeedbackOfAMatchThatOpensAPanelDoesNotShowThroughIt) {
  struct Case {
    const char* what;
    std::function<void(matching::Manager&, TestGame&)> before;
    const char* panel;       // nullptr: none opens
    bool in_flight = false;  // the panel opens while the caps fly (a purchase's ad break)
  };
  const Case cases[] = {
      {"an ordinary match", [](matching::Manager&, TestGame&) {}, nullptr},
      {"the 14th match", [](matching::Manager&, TestGame& g) { g.store.set(k::AdBreak, 13); },
       "AdsBreakMatching"},
      {"a gift point",
       [](matching::Manager& m, TestGame&) {
         m.NewCoinBar->set_fill(m.GiftPoints[0] - m.MatchPoints[0]);
       },
       "GiftPanel"},
      {"the full bar",
       [](matching::Manager& m, TestGame& g) {
         g.store.set(k::BarGift, 1);
         m.NewCoinBar->set_fill(1.0f - m.MatchPoints[0]);
       },
       "UnlockCapPanel"},
      {"an ad break while the caps fly", [](matching::Manager&, TestGame&) {}, "AdsBreakMatching",
       true},
  };
  const char* const feedback[] = {"Emoji[3]", "Nice", "CoinReward", "Combo", "MatchCoinParticle"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matching::Manager::ResetStatics();
    TestGame fresh;
    fresh.load("2_CapsGamePlayOpen");
    auto& mode = *matching::Manager::ins;
    c.before(mode, fresh);
    for (int s : {0, 1}) {
      mode.Play().arrange(s, {});
      fresh.eng.step();
      mode.Play().arrange(s, std::vector<int>{0});
    }
    fresh.tap("Slot[0]");
    fresh.tap("Slot[1]");
    if (c.in_flight) mode.AdsBreakMatchingOn();
    fresh.eng.run_for(0.6);
    ASSERT_EQ(fresh.key(k::MatchCap), 1);
    if (!c.panel) {
      EXPECT_TRUE(fresh.obj("CoinReward").active());
      EXPECT_TRUE(fresh.obj("Nice").active());
      continue;
    }
    EXPECT_TRUE(fresh.obj(c.panel).active());
    for (const char* f : feedback) EXPECT_FALSE(fresh.obj(f).active()) << f;
  }
  matching::Manager::ResetStatics();
}

TEST_F(Gifts, TheGiftSequenceOpensTheBoxAndRestoresThePanelForTheNextGift) {
  m().FillamountCheck();  // nothing at an empty bar
  EXPECT_FALSE(shown("GiftPanel"));
  m().NewCoinBar->set_fill(0.5f);
  m().FillamountCheck();
  ASSERT_TRUE(shown("GiftPanel"));
  m().GetGiftReward();
  EXPECT_FALSE(shown("GetRewardBtn"));
  EXPECT_FALSE(shown("WheelPanel"));
  game.eng.run_for(1.25);
  EXPECT_FALSE(shown("GiftClosed"));
  EXPECT_TRUE(shown("GiftOpen"));
  game.eng.run_for(3.0);
  EXPECT_FALSE(shown("GiftPanel"));
  game.obj("GiftPanel").set_active(true);
  EXPECT_TRUE(shown("GiftClosed"));
  EXPECT_FALSE(shown("GiftOpen"));
  EXPECT_TRUE(shown("GetRewardBtn"));
  EXPECT_TRUE(shown("Get2xRewardBtn"));
  EXPECT_TRUE(shown("WheelPanel"));
  EXPECT_TRUE(shown("GridObject"));
}

// What the wheel paid shows on the panel and the HUD as the box opens, not 4 s later when the
// panel has gone; while it opens there is nothing left to decline.
TEST_F(Gifts, TheWheelsPayShowsAsTheBoxOpensAndNoThanksIsGone) {
  m().NewCoinBar->set_fill(0.5f);
  m().FillamountCheck();
  ASSERT_TRUE(shown("GiftPanel"));
  const int coins = game.key(k::Coin);
  game.press("Get2xRewardBtn");  // a sure 2x: 200 coins and 2 diamonds
  ASSERT_EQ(game.key(k::Coin), coins + 200);
  EXPECT_EQ(m().CoinGiftText->text, core::FormatAmount(coins + 200));
  EXPECT_EQ(m().CoinText->text, core::FormatAmount(coins + 200));
  EXPECT_EQ(m().DimondGiftText->text, "2");
  EXPECT_FALSE(shown("NoThanksBtn"));
  game.eng.run_for(4.3);
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_TRUE(shown("GridObject"));
  game.obj("GiftPanel").set_active(true);
  EXPECT_TRUE(shown("NoThanksBtn")) << "the next gift can be declined again";
}

// The mode is endless: a level past the table plays by its last row.
TEST_F(Gifts, ALevelPastTheTableHasTheLastRowsGiftPoint) {
  game.store.set(k::LevelIndex, 40);
  m().NewCoinBar->set_fill(m().GiftPoints.back() - 0.01f);
  m().FillamountCheck();
  EXPECT_FALSE(shown("GiftPanel"));
  m().NewCoinBar->set_fill(m().GiftPoints.back());
  m().FillamountCheck();
  EXPECT_TRUE(shown("GiftPanel"));
}

using NewCap = MatchingTest;

TEST_F(NewCap, CollectingReloadsTheScreenWithOneColourMore) {
  game.store.set(k::BarGift, 1);  // the round's gift answered
  game.press("BackBtn");
  m().NewCoinBar->set_fill(1.0f);
  m().FillamountCheck();
  EXPECT_FALSE(shown("UnlockCapPanel")) << "the leave question is answered first";
  game.press("NoBtn");
  ASSERT_TRUE(shown("UnlockCapPanel"));
  EXPECT_FALSE(shown("GridObject"));
  game.press("FreeCapBtn");
  EXPECT_EQ(game.key(k::LevelIndex), 1);
  EXPECT_EQ(game.key(k::CapUnlock), 1);
  EXPECT_EQ(game.key(k::MaterialPref), 4);
  EXPECT_TRUE(game.log.contains("OpenWorldLevel_1"));
  game.eng.step();
  ASSERT_NE(matching::Manager::ins, nullptr);
  EXPECT_EQ(m().NewCoinBar->fill(), 0.0f);
  EXPECT_FALSE(shown("WarningPanel"));
  EXPECT_EQ(m().CapMaterial.size(), 5u);
  for (int c : m().CapMaterial) EXPECT_LT(c, 4);
  EXPECT_EQ(m().NextCap->picture, m().TotalMaterial->at(4).picture) << "the next colour's cap";
}

struct LastColour : MatchingTest {
  void before_load() override { game.store.set(k::MaterialPref, 22); }
};

TEST_F(LastColour, CollectingAt22GivesTheAllColoursBoard) {
  m().CollectNewCap();
  EXPECT_EQ(game.key(k::MaterialPref), 23);
  EXPECT_EQ(m().NextCap->picture, m().CapSprite[24]);
  game.eng.step();
  EXPECT_LE(m().CapMaterial.size(), 10u);
  // From now on a full bar offers no cap.
  m().NewCoinBar->set_fill(1.0f);
  m().FillamountCheck();
  EXPECT_FALSE(shown("UnlockCapPanel"));
}

// Every colour in: the bar keeps filling, opens its gift, and each time it is full pays coins
// and starts again. The next-cap picture says so.
struct PastTheLastColour : MatchingTest {
  void before_load() override {
    game.store.set(k::MaterialPref, 23);
    game.store.set(k::LevelIndex, 20);
  }
};

TEST_F(PastTheLastColour, AFullBarPaysCoinsAndStartsAgain) {
  EXPECT_EQ(m().NextCap->picture, "coin");
  for (int round = 0; round < 2; ++round) {
    bool gift = false;
    int matches = 0;
    for (; matches < 100; ++matches) {
      game.store.set(k::Coin, 1);  // never exactly a slot's price
      game.store.set(k::AdBreak, 0);
      make_match();
      if (shown("GiftPanel")) {
        EXPECT_FALSE(gift) << "one gift per round";
        gift = true;
        game.press("NoThanksBtn");
      }
      if (game.key(k::Coin) > 101) break;
    }
    EXPECT_TRUE(gift);
    EXPECT_EQ(matches + 1, 32) << "round " << round;
    EXPECT_EQ(game.key(k::Coin), 1101) << "a match and the full bar";
    EXPECT_EQ(m().NewCoinBar->fill(), 0.0f);
    EXPECT_FALSE(shown("UnlockCapPanel"));
    EXPECT_TRUE(shown("GridObject"));
    EXPECT_EQ(game.key(k::LevelIndex), 20);
    EXPECT_EQ(game.key(k::MaterialPref), 23);
  }
}

TEST_F(NewCap, ThePremiumOfferRecordsItsCode) {
  game.store.set(k::BarGift, 1);
  m().NewCoinBar->set_fill(1.0f);
  m().FillamountCheck();
  game.press("PremiumCapBtn");
  EXPECT_EQ(game.key(k::Reward), 2);
}
