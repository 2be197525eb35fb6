// Buying closed slots open, the unlock prompt at exact coin equality, and the ad break after.
#include "engine/widgets.h"
#include "matching/grid_unlock.h"
#include "matching_fixture.h"

namespace {
// Pushes the engine time every time its object is enabled, so a test can tell when a panel opened
// and how often. `at` must point to a live vector before the object is enabled, since on_enable
// writes through it.
struct AdBreakOpened : engine::Component {
  std::string_view type_name() const override { return "AdBreakOpened"; }
  std::vector<double>* at = nullptr;
  void on_enable() override { at->push_back(engine().time().time); }
};
}  // namespace

using SlotUnlock = MatchingTest;

TEST_F(SlotUnlock, ExactCoinsAfterAMatchPointAtTheSlotAndBlockTheOpenSlots) {
  // 400 coins plus the 100 a match pays make exactly 500, the price of slot 4, and it is this
  // equality that raises the prompt.
  game.store.set(k::Coin, 400);
  make_match();
  ASSERT_EQ(game.key(k::Coin), 500);
  EXPECT_TRUE(shown("TutorialPanel"));
  EXPECT_TRUE(shown("TutorialArrow[0]"));
  EXPECT_TRUE(shown("TutorialImage[0]"));
  EXPECT_FALSE(shown("TutorialArrow[1]"));
  // While the prompt is up the four open slots take no taps, which leaves the purchase as the way
  // on.
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(slot(s).get<engine::TapTarget>()->enabled);

  std::vector<double> opened;
  game.obj("AdsBreakMatching").add<AdBreakOpened>().at = &opened;
  const int ad_break = game.key(k::AdBreak);
  const double bought_at = game.eng.time().time;
  game.tap("SlotLayout[4]");
  EXPECT_EQ(game.key(k::Coin), 0);
  EXPECT_EQ(game.key(k::SlotIndex[4]), 1);
  // GridLayout holds the index of the last open slot, so it goes from 3 to 4 with this purchase.
  EXPECT_EQ(game.key(k::GridLayout), 4);
  EXPECT_EQ(stack(4).size(), 4u);
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_FALSE(shown("TutorialArrow[0]"));
  EXPECT_TRUE(shown("ItemBronkenParticle"));
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(game.obj("SlotLayout[4]/" + std::to_string(c)).active());
  for (int s = 0; s <= 4; ++s) EXPECT_TRUE(slot(s).get<engine::TapTarget>()->enabled);
  EXPECT_EQ(m().CoinText->text, "0.0$");

  // 0.9 s and then 1.1 s after the purchase enclose the one-second delay before the ad break
  // opens.
  game.eng.run_for(0.9);
  EXPECT_TRUE(opened.empty());
  game.eng.run_for(0.2);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NEAR(opened[0] - bought_at, 1.0, 0.05);
  EXPECT_EQ(game.key(k::AdBreak), ad_break) << "a purchase's break keeps the match count";
  game.eng.run_for(10);
  EXPECT_TRUE(shown("GridObject"));
}

// While the prompt points at the slot to buy, a deal redraws the board but keeps the slots it
// holds closed to taps: the prompt and the slots agree until the purchase.
TEST_F(SlotUnlock, ADealUnderThePromptKeepsTheHeldSlotsClosed) {
  game.store.set(k::Coin, 400);
  make_match();
  ASSERT_TRUE(shown("TutorialPanel"));
  game.press("DealBtn");
  game.eng.run_for(1.5);
  EXPECT_TRUE(shown("TutorialPanel"));
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(stack(s).size(), 4u);
    EXPECT_FALSE(slot(s).get<engine::TapTarget>()->enabled) << "slot " << s;
  }
  game.tap("SlotLayout[4]");
  for (int s = 0; s <= 4; ++s) EXPECT_TRUE(slot(s).get<engine::TapTarget>()->enabled);
}

TEST_F(SlotUnlock, OneCoinShortShowsTheMessageAndChangesNothing) {
  game.store.set(k::Coin, 499);
  game.tap("SlotLayout[4]");
  EXPECT_TRUE(shown("notcash"));
  EXPECT_EQ(game.key(k::Coin), 499);
  EXPECT_EQ(game.key(k::SlotIndex[4]), 0);
  EXPECT_EQ(game.key(k::GridLayout), 3);
  EXPECT_TRUE(stack(4).empty());
  game.eng.run_for(2.0);
  EXPECT_FALSE(shown("notcash"));
}

TEST_F(SlotUnlock, CoinsAboveThePriceShowNoPrompt) {
  // The match lifts the coins to 600, past the price of 500, so equality is missed and the open
  // slots stay tappable.
  game.store.set(k::Coin, 500);
  make_match();
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_TRUE(slot(0).get<engine::TapTarget>()->enabled);
}

TEST_F(SlotUnlock, SlotsOpenInOrderAndOnlyOnce) {
  game.store.set(k::Coin, 100000);
  game.tap("SlotLayout[5]");  // slot 4 is still closed
  EXPECT_EQ(game.key(k::SlotIndex[5]), 0);
  EXPECT_EQ(game.key(k::Coin), 100000);
  game.tap("SlotLayout[4]");
  game.tap("SlotLayout[5]");
  EXPECT_EQ(game.key(k::GridLayout), 5);
  EXPECT_EQ(game.key(k::Coin), 100000 - 500 - 1000);
  // A bought slot's decoration no longer sells it, and a direct call is refused too.
  EXPECT_FALSE(game.obj("SlotLayout[4]").get<engine::TapTarget>()->enabled);
  // Calling the component directly goes round the disabled tap target, so the refusal has to come
  // from ClickUnlock itself, without a second charge of 500.
  game.obj("SlotLayout[4]").get<matching::GridUnlock>()->ClickUnlock(4);
  EXPECT_EQ(game.key(k::GridLayout), 5);
  EXPECT_EQ(game.key(k::Coin), 100000 - 1500);
}

TEST_F(SlotUnlock, ThePromptPointsOnlyAtTheNextSlotInLine) {
  game.store.set(k::Coin, 1000);  // the price of slot 5, while slot 4 is closed
  m().Tutorial_1_Unlock();
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_TRUE(slot(0).get<engine::TapTarget>()->enabled);
}
