// Lifting, putting back, the target rules, the flight and the match with its rewards.
#include "board/stack_rules.h"
#include "engine/animation.h"
#include "engine/widgets.h"
#include "matching_fixture.h"

namespace {
constexpr int A = 0, B = 1, C = 2;

}  // namespace

using TapAndMove = MatchingTest;

TEST_F(TapAndMove, LiftingAndPuttingBackRestoresTheCapsExactly) {
  set_stack(0, {A, A, B, A});
  std::vector<engine::Vec3> before;
  for (auto* cap : slot(0).children()) before.push_back(cap->position());
  tap_slot(0);
  EXPECT_EQ(m().selectedgrid(), 0);
  EXPECT_TRUE(m().slotbool(2));
  EXPECT_EQ(m().LiftedCount(), 2);
  EXPECT_TRUE(game.log.contains("Bool_4-2_true"));
  auto* holder = slot(0).get<matching::MatchingSlotHolder>();
  EXPECT_EQ(slot(0).child(0)->position(), holder->uppos[0]);
  EXPECT_EQ(slot(0).child(1)->position(), holder->uppos[1]);
  EXPECT_EQ(slot(0).child(2)->position(), before[2]);
  EXPECT_FALSE(game.eng.audio().played.empty());

  tap_slot(0);
  EXPECT_EQ(m().selectedgrid(), -1);
  EXPECT_EQ(m().LiftedCount(), 0);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(slot(0).child(i)->position(), before[i]);
}

TEST_F(TapAndMove, AnEmptySlotIgnoresATapWithNothingSelected) {
  set_stack(2, {});
  game.eng.step();
  tap_slot(2);
  EXPECT_EQ(m().selectedgrid(), -1);
}

TEST_F(TapAndMove, AWrongColourShowsTheFeedbackAndKeepsTheSelection) {
  set_stack(0, {A});
  set_stack(1, {B, B});
  tap_slot(0);
  tap_slot(1);
  EXPECT_TRUE(shown("WrongCap"));
  EXPECT_TRUE(shown("Emoji[0]"));
  EXPECT_EQ(m().selectedgrid(), 0);
  EXPECT_FALSE(m().movecap());
  game.eng.run_for(1.5);
  EXPECT_FALSE(shown("WrongCap")) << "feedback hides itself";
}

TEST_F(TapAndMove, AStackOfMoreThanFourIsNoTarget) {
  set_stack(0, {A});
  set_stack(1, {A, A, A, A, A});
  tap_slot(0);
  tap_slot(1);
  EXPECT_FALSE(m().movecap());
  EXPECT_EQ(m().selectedgrid(), 0);
}

struct MatchCase {
  std::vector<int> source, target;
  const char* combo;
  std::vector<int> target_left;
  int pictures;
};

TEST_F(TapAndMove, AMatchRemovesTheTargetsRunAndTheLiftedCapsAndPaysOneHundred) {
  const MatchCase cases[] = {
      {{A}, {A, A, A, B}, "+3", {B}, 3},  // a lone cap takes three with it
      {{A, A}, {A, A, A, A}, "+4", {}, 4},
      {{A, A, B}, {A, C}, "+1", {C}, 1},
      {{A}, {A}, "+1", {}, 1},
  };
  int coins = game.key(k::Coin);
  for (const auto& c : cases) {
    set_stack(0, c.source);
    set_stack(1, c.target);
    const std::size_t source_left = c.source.size() - board::lift_run(c.source);
    tap_slot(0);
    tap_slot(1);
    EXPECT_TRUE(m().movecap());
    EXPECT_TRUE(shown("Nice"));
    game.eng.run_for(0.45);
    EXPECT_EQ(stack(1).size(), c.target.size()) << "nothing removed before half a second";
    game.eng.run_for(0.1);
    EXPECT_FALSE(m().movecap());
    EXPECT_EQ(m().selectedgrid(), -1);
    EXPECT_EQ(m().LiftedCount(), 0);
    EXPECT_EQ(m().ComboText->text, c.combo);
    if (c.target_left.empty())
      EXPECT_EQ(stack(1).size(), 4u) << "an emptied target is refilled";
    else
      EXPECT_EQ(stack(1), c.target_left);
    EXPECT_EQ(stack(0).size(), source_left ? source_left : 4u);
    auto& row = game.obj("CapBucketSeries[1]");
    EXPECT_TRUE(row.active());
    for (int p = 0; p < 4; ++p) EXPECT_EQ(row.child(p)->active_self(), p < c.pictures);
    EXPECT_EQ(row.child(0)->visual.colour_index, A);
    coins += 100;
    EXPECT_EQ(game.key(k::Coin), coins);
    game.eng.run_for(1.2);  // feedback hides before the next case
  }
  EXPECT_EQ(game.key(k::MatchCap), 4);
  EXPECT_EQ(game.key(k::AdBreak), 4);
  auto* bucket = game.obj("CapBucket").get<engine::Animator>();
  EXPECT_EQ(bucket->current(), "Bucket");
}

TEST_F(TapAndMove, LiftedCapsFlyTowardsTheTargetsTopCap) {
  set_stack(0, {A});
  set_stack(1, {A});
  tap_slot(0);
  tap_slot(1);
  const engine::Vec3 goal = slot(1).child(0)->position();
  const float start = engine::distance(slot(0).child(0)->position(), goal);
  game.eng.step();
  const float after = engine::distance(slot(0).child(0)->position(), goal);
  EXPECT_NEAR(start - after, 20.0f / 60.0f, 1e-3);
  game.eng.run_for(0.4);
  EXPECT_EQ(slot(0).child(0)->position(), goal);
}

TEST_F(TapAndMove, TheEmptyTargetMoveTakesTheTopCapAndLeavesACleanSelection) {
  set_stack(0, {A, A, B, B});
  set_stack(1, {});
  game.eng.step();
  const engine::Vec3 second = slot(0).child(1)->position();
  tap_slot(0);
  ASSERT_EQ(m().LiftedCount(), 2);
  tap_slot(1);
  EXPECT_EQ(stack(1), std::vector<int>({A}));
  EXPECT_EQ(stack(0), std::vector<int>({A, B, B}));
  EXPECT_EQ(slot(0).child(0)->position(), second) << "the rest of the run is put back";
  EXPECT_EQ(m().selectedgrid(), -1);
  EXPECT_EQ(m().LiftedCount(), 0);
  EXPECT_FALSE(m().movecap());
  EXPECT_EQ(game.key(k::Coin), 0);
  tap_slot(0);
  EXPECT_EQ(m().LiftedCount(), 1);
  EXPECT_TRUE(m().slotbool(1));
  EXPECT_FALSE(m().slotbool(2));
}

TEST_F(TapAndMove, TapsWaitWhileAMoveIsInFlight) {
  set_stack(0, {A});
  set_stack(1, {A});
  set_stack(2, {B});
  tap_slot(0);
  tap_slot(1);
  tap_slot(2);
  tap_slot(0);
  EXPECT_EQ(m().Capmoveindex(), 1);
  game.eng.run_for(0.6);
  EXPECT_EQ(game.key(k::MatchCap), 1);
  EXPECT_EQ(stack(2), std::vector<int>({B}));
  EXPECT_EQ(m().selectedgrid(), -1);
}

TEST_F(TapAndMove, AMatchPastTheLevelTableMovesTheBarByItsLastRow) {
  game.store.set(k::LevelIndex, 24);
  make_match();
  EXPECT_EQ(m().NewCoinBar->fill(), m().MatchPoints.back());
  EXPECT_EQ(game.key(k::Coin), 100);
}

TEST_F(TapAndMove, EveryMatchSetsTheDealCounterBackToFive) {
  game.store.set(k::DealStock, 1);
  make_match();
  EXPECT_EQ(game.key(k::DealStock), 5);
  EXPECT_EQ(m().DealStockText->text, "5");
  EXPECT_EQ(m().MatchText->text, "1");
}

// Records "AdBreak" when the ad-break panel opens.
struct AdBreakProbe : engine::Component {
  std::string_view type_name() const override { return "AdBreakProbe"; }
  std::vector<int>* seen = nullptr;
  void on_enable() override { seen->push_back(engine().store().get(k::AdBreak)); }
};

TEST_F(TapAndMove, TheFourteenthMatchOpensTheAdBreakWhichResetsTheCount) {
  std::vector<int> seen;
  game.obj("AdsBreakMatching").add<AdBreakProbe>().seen = &seen;
  game.store.set(k::AdBreak, 12);
  make_match();
  EXPECT_TRUE(seen.empty()) << "13 matches open nothing";
  make_match();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 14);
  game.eng.run_for(10);  // the break runs its course
  EXPECT_FALSE(shown("AdsBreakMatching"));
  EXPECT_TRUE(shown("GridObject"));
  EXPECT_EQ(game.key(k::AdBreak), 0);
  EXPECT_FALSE(matching::Manager::matchingadsbool);
}
