// The reward wheel on the matching mode's gift panel.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "menus/wheel.h"
#include "support/test_game.h"

namespace k = core::keys;

// Runs the wheel inside the real play scene, so rewards go through the same manager, store and
// gift panel as in the game.
class WheelTest : public ::testing::Test {
 protected:
  // The seed fixes the game's random choices, which lets the spin tests below repeat a given turn.
  explicit WheelTest(std::uint64_t seed = 1) : game(seed) {}
  void SetUp() override {
    // The manager's statics outlive a single game, so they are cleared before the scene load sets
    // up a new manager.
    matching::Manager::ResetStatics();
    game.load("2_CapsGamePlayOpen");
  }
  // Opens the panel by the game's own route, a half-full coin bar whose gift has not been given.
  // The ASSERT ends only this helper, so a calling test still goes on after a failure.
  void open_gift_panel() {
    game.store.set(k::BarGift, 0);  // each time the gift of a new round of the bar
    matching::Manager::ins->NewCoinBar->set_fill(0.5f);
    matching::Manager::ins->FillamountCheck();
    ASSERT_TRUE(game.obj("GiftPanel").active());
  }
  menus::Wheel& wheel() { return *game.obj("WheelPointer").get<menus::Wheel>(); }
  engine::Object& segment_tagged(const std::string& tag) {
    for (auto& s : wheel().segments)
      if (s.object->tag == tag) return *s.object;
    ADD_FAILURE() << "no segment " << tag;
    // A reference must be returned even after the failure is recorded, so the first segment stands
    // in. The list must not be empty.
    return *wheel().segments.front().object;
  }
  // Reads the first character only, so "5x" gives 5 and tags must begin with a single digit.
  static int multiplier(const std::string& tag) { return tag[0] - '0'; }

  TestGame game;
};

TEST_F(WheelTest, TheLastSegmentTouchedSetsTheMultiplierAndItsLabel) {
  struct Case {
    std::vector<std::string> touched;
    int number;
    const char* text;
  };
  const Case cases[] = {
      {{"2x"}, 2, "2x"},       {{"3x"}, 3, "3x"},       {{"5x"}, 5, "5x"},
      {{"2x", "3x"}, 3, "3x"}, {{"5x", "2x"}, 2, "2x"},
  };
  engine::Object& other = game.obj("WheelDisc");  // untagged: changes nothing
  for (const auto& c : cases) {
    // The wheel is shared by the cases and keeps its last number, so each case needs at least one
    // tagged contact. With 5x then 2x the result is 2: the last contact wins, not the highest.
    for (const auto& t : c.touched) wheel().on_contact_enter(segment_tagged(t));
    wheel().on_contact_enter(other);
    EXPECT_EQ(wheel().number, c.number);
    EXPECT_EQ(wheel().scoretext->text, c.text);
  }
}

TEST_F(WheelTest, TheRewardPaysOneHundredCoinsAndADiamondPerUnitThenOpensTheGift) {
  for (const char* tag : {"2x", "3x", "5x"}) {
    // Both balances are reset for each tag so payouts do not add up. For 5x, 50 coins and 1
    // diamond become 550 and 6, and the label reads "550.0$".
    game.store.set(k::Coin, 50);
    game.store.set(k::Diamond, 1);
    open_gift_panel();
    wheel().on_contact_enter(segment_tagged(tag));
    wheel().Reward();
    const int n = multiplier(tag);
    EXPECT_EQ(game.key(k::Coin), 50 + 100 * n) << tag;
    EXPECT_EQ(game.key(k::Diamond), 1 + n);
    EXPECT_FALSE(game.obj("GetRewardBtn").active()) << "the gift sequence runs";
    game.eng.run_for(4.3);
    EXPECT_FALSE(game.obj("GiftPanel").active());
    EXPECT_EQ(matching::Manager::ins->CoinText->text, std::to_string(50 + 100 * n) + ".0$");
  }
}

// On a balance near the top the payout holds at 2147483647 instead of wrapping to a debt.
TEST_F(WheelTest, TheRewardOnAFullBalanceKeepsItAtTheTop) {
  // Five units pay 500 coins, and 2147483600 + 500 is 453 above the largest 32-bit signed value.
  // The diamonds start at that limit already.
  game.store.set(k::Coin, 2147483600);
  game.store.set(k::Diamond, 2147483647);
  open_gift_panel();
  wheel().on_contact_enter(segment_tagged("5x"));
  wheel().Reward();
  EXPECT_EQ(game.key(k::Coin), 2147483647);
  EXPECT_EQ(game.key(k::Diamond), 2147483647);
}

TEST_F(WheelTest, ARewardBeforeAnyContactPaysNothingButOpensTheGift) {
  open_gift_panel();
  ASSERT_EQ(wheel().number, 0);
  // With the number at 0 both payouts multiply to nothing, yet the panel must still move on or the
  // player would be stuck on it.
  wheel().Reward();
  EXPECT_EQ(game.key(k::Coin), 0);
  EXPECT_EQ(game.key(k::Diamond), 0);
  EXPECT_FALSE(game.obj("WheelPanel").active());
  game.eng.run_for(1.3);
  EXPECT_TRUE(game.obj("GiftOpen").active());
}

TEST_F(WheelTest, TheTwoTimesButtonPaysASureDouble) {
  open_gift_panel();
  // No contact is made first, so the payout of 200 coins and 2 diamonds does not depend on where
  // the pointer is.
  game.press("Get2xRewardBtn");
  EXPECT_EQ(game.key(k::Coin), 200);
  EXPECT_EQ(game.key(k::Diamond), 2);
}

class WheelSpin : public WheelTest, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  // The parameter is already set when the fixture is constructed, so it can seed the game before
  // SetUp loads the scene.
  WheelSpin() : WheelTest(GetParam()) {}
};

TEST_P(WheelSpin, TheTurnStopsOnASeededSegmentWhosePointerContactPays) {
  open_gift_panel();
  game.eng.step();  // the pointer rests on a segment
  const int resting = wheel().number;
  EXPECT_NE(resting, 0);
  game.press("GetRewardBtn");
  EXPECT_TRUE(wheel().turning());
  EXPECT_FALSE(game.obj("NoThanksBtn").get<engine::Button>()->interactable);
  // A payout here would use the segment the pointer rested on before the turn.
  wheel().Reward();  // ignored while turning
  EXPECT_EQ(game.key(k::Coin), 0);
  // The two runs bracket the stop between 3.4 and 3.7 seconds after the press.
  game.eng.run_for(3.4);
  EXPECT_EQ(game.key(k::Coin), 0) << "still turning";
  game.eng.run_for(0.3);
  EXPECT_FALSE(wheel().turning());
  const int target = wheel().target();
  // ASSERT ends the test before an out-of-range target can index the segments.
  ASSERT_TRUE(target >= 0 && target < static_cast<int>(wheel().segments.size()));
  const int n = multiplier(wheel().segments[target].object->tag);
  EXPECT_EQ(wheel().number, n);
  EXPECT_EQ(game.key(k::Coin), 100 * n);
  EXPECT_EQ(game.key(k::Diamond), n);
  // The stop leaves the pointer over the chosen segment.
  engine::Vec3 p = game.obj("WheelPointer").position();
  engine::Vec3 s = wheel().segments[target].object->position();
  EXPECT_NEAR(p.x, s.x, 1e-3);
  EXPECT_NEAR(p.y, s.y, 1e-3);
}

// Eight seeds run the same checks on different turns, as one seed would try only a single target.
INSTANTIATE_TEST_SUITE_P(Seeds, WheelSpin, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));
