// What a covering panel keeps from the board, what closes a panel, and the feedback messages.
#include <functional>

#include "engine/widgets.h"
#include "matching_fixture.h"

namespace {

// Every way the board and its rows take input, each through the control a player uses.
struct Input {
  const char* name;
  std::function<void(TestGame&)> use;
};
const Input kInputs[] = {
    {"a slot", [](TestGame& g) { g.tap("Slot[0]"); }},
    {"a lock", [](TestGame& g) { g.tap("SlotLayout[4]"); }},
    {"deal", [](TestGame& g) { g.eng.press(g.obj("DealBtn")); }},
    {"back", [](TestGame& g) { g.eng.press(g.obj("BackBtn")); }},
    {"bomb", [](TestGame& g) { g.eng.press(g.obj("AnimalDestoryBtnList[0]")); }},
    {"watch dino", [](TestGame& g) { g.eng.press(g.obj("AnimalWatchBtnList[1]")); }},
};

}  // namespace

class CoveredBoard : public MatchingTest {
  void before_load() override {
    game.store.set(k::MatchBomblock, 1);
    game.store.set(k::Coin, 900000);
  }
};

// Deals and charges are never spent on a hidden board, nothing is lifted or bought under a
// panel, and no question or video offer opens from under one.
TEST_F(CoveredBoard, UnderAFullScreenPanelNothingOfTheBoardTakesInput) {
  const char* const panels[] = {"WarningPanel",        "LoadingPanel",        "AdsBreakMatching",
                                "GiftPanel",           "UnlockCapPanel",      "DealStockPanel",
                                "WatchVideoBombPanel", "RewardedLoadingPanel"};
  ASSERT_EQ(m().FullScreenPanels.panels().size(), std::size(panels));
  for (const char* panel : panels) {
    for (const Input& input : kInputs) {
      SCOPED_TRACE(std::string(input.name) + " under " + panel);
      game.obj(panel).set_active(true);
      ASSERT_TRUE(shown(panel));
      const int deals = game.key(k::DealStock), bombs = game.key(k::MatchBombDestroy);
      const int reward = game.key(k::Reward);
      input.use(game);
      game.eng.run_for(1.1);
      EXPECT_EQ(m().selectedgrid(), -1);
      EXPECT_EQ(game.key(k::DealStock), deals);
      EXPECT_EQ(game.key(k::MatchBombDestroy), bombs);
      EXPECT_EQ(game.key(k::SlotIndex[4]), 0);
      EXPECT_EQ(game.key(k::Reward), reward);
      for (const char* opened : {"WarningPanel", "RewardedLoadingPanel"})
        EXPECT_TRUE(std::string(panel) == opened || !shown(opened)) << opened << " opened";
      for (const char* p : panels) game.obj(p).set_active(false);
      game.obj("GridObject").set_active(true);
    }
  }
  // With the panels gone the same inputs work again.
  game.tap("Slot[0]");
  EXPECT_EQ(m().selectedgrid(), 0);
}

using PanelsAndFeedback = MatchingTest;

// The game ended during an ad break: the next visit does not open one at its first match.
TEST(AdBreakCount, ABreakLeftOpenByAnEndedGameIsNotOwedToTheNextVisit) {
  TestGame game;
  matching::Manager::ResetStatics();
  game.store.set(k::AdBreak, 14);
  matching::Manager::matchingadsbool = true;
  game.load("2_CapsGamePlayOpen");
  EXPECT_EQ(game.key(k::AdBreak), 0);
  EXPECT_FALSE(matching::Manager::matchingadsbool);
  matching::Manager::ResetStatics();
}

TEST_F(PanelsAndFeedback, ThePowerUpOfferPanelClosesOnceItsVideoPays) {
  game.store.set(k::MatchBomblock, 1);
  game.store.set(k::MatchBombDestroy, 0);
  m().BombApply();
  ASSERT_TRUE(shown("WatchVideoBombPanel"));
  m().BombDealGive();
  EXPECT_FALSE(shown("WatchVideoBombPanel"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_TRUE(shown("EnvAnimalParent"));
  EXPECT_EQ(game.key(k::MatchBombDestroy), 1);
}

// A second wrong move half a second after the first keeps its message up for a whole second.
TEST_F(PanelsAndFeedback, ASecondWrongCapShowsForItsWholeTime) {
  set_stack(0, {0});
  set_stack(1, {1});
  tap_slot(0);
  tap_slot(1);
  ASSERT_TRUE(shown("WrongCap"));
  game.eng.run_for(0.5);
  tap_slot(1);
  game.eng.run_for(0.8);
  EXPECT_TRUE(shown("WrongCap")) << "1.3 s after the first, 0.8 s after the second";
  EXPECT_TRUE(shown("Emoji[0]"));
  game.eng.run_for(0.3);
  EXPECT_FALSE(shown("WrongCap"));
}

// A lock that is not next in line says so instead of doing nothing.
TEST_F(PanelsAndFeedback, ALockNotNextInLineSaysSo) {
  game.store.set(k::Coin, 900000);
  game.tap("SlotLayout[6]");
  EXPECT_TRUE(shown("notnext"));
  EXPECT_FALSE(shown("notcash"));
  EXPECT_EQ(game.key(k::SlotIndex[6]), 0);
  EXPECT_EQ(game.key(k::Coin), 900000);
}

// The first picture of an entry and of the reload after a new cap already shows the set-up
// board: open slots filled and tappable, counters written.
TEST(FirstPicture, ShowsTheBoardAsSetUp) {
  TestGame game;
  matching::Manager::ResetStatics();
  std::vector<std::string> faults;
  const matching::Manager* seen = nullptr;
  int pictures = 0;
  game.eng.on_render = [&] {
    const matching::Manager* m = matching::Manager::ins;
    if (!m || m == seen) return;
    seen = m;
    ++pictures;
    for (const auto& slot : m->report_slots())
      if (slot.open && (slot.caps.size() != 4 || !slot.tappable))
        faults.push_back("slot " + std::to_string(slot.index) + " not set up");
    if (m->CoinText->text.empty() || m->DealStockText->text.empty())
      faults.push_back("blank counters");
  };
  game.load("2_CapsGamePlayOpen");
  matching::Manager::ins->CollectNewCap();
  seen = nullptr;  // the reload switches at the end of the next frame, before its picture
  game.eng.run_for(0.1);
  EXPECT_EQ(pictures, 2);
  EXPECT_TRUE(faults.empty()) << faults.front();
  game.eng.on_render = nullptr;
  matching::Manager::ResetStatics();
}

// A break that comes due while one is up (a move that lands under a purchase's break as the 14th
// match) is that break: the player sits through one, not two in a row.
TEST_F(PanelsAndFeedback, ABreakDueWhileOneIsUpIsThatBreak) {
  game.store.set(k::Coin, 900000);
  game.store.set(k::AdBreak, 13);
  set_stack(0, {0});
  set_stack(1, {0});
  game.tap("SlotLayout[4]");  // its break comes a second later
  ASSERT_EQ(game.key(k::SlotIndex[4]), 1);
  game.eng.run_for(0.8);
  tap_slot(0);
  tap_slot(1);  // lands 0.5 s later, under the break
  game.eng.run_for(0.3);
  ASSERT_TRUE(shown("AdsBreakMatching"));
  game.eng.run_for(0.4);
  ASSERT_EQ(game.key(k::MatchCap), 1);
  m().AdsBreakMatchingOff();  // its count ran out
  game.eng.run_for(1.0);
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_TRUE(shown("GridObject"));
}
