// What the endless mode adds to the shared play path (tests/play/ plays that path in both
// modes): the drop on an empty slot, and what a match moves besides coins.
#include "engine/widgets.h"
#include "matching_fixture.h"

namespace {
constexpr int A = 0, B = 1;
}  // namespace

using TapAndMove = MatchingTest;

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

TEST_F(TapAndMove, AMatchPastTheLevelTableMovesTheBarByItsLastRow) {
  // Level 24 lies beyond the MatchPoints table, so the last entry is used for the bar instead of
  // an index past the end.
  game.store.set(k::LevelIndex, 24);
  make_match();
  EXPECT_EQ(m().NewCoinBar->fill(), m().MatchPoints.back());
  EXPECT_EQ(game.key(k::Coin), 100);
}

TEST_F(TapAndMove, EveryMatchSetsTheDealCounterBackToFive) {
  // Starting from 1 separates a reset from a step: counting down would give 0 and counting up 2,
  // but the match stores 5.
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
  // Reads the count at the moment of opening, which shows that it is reset later, during or after
  // the break. `seen` must be set before the object is enabled.
  void on_enable() override { seen->push_back(engine().store().get(k::AdBreak)); }
};

TEST_F(TapAndMove, TheFourteenthMatchOpensTheAdBreakWhichResetsTheCount) {
  std::vector<int> seen;
  game.obj("AdsBreakMatching").add<AdBreakProbe>().seen = &seen;
  // Starting at 12, the first match makes 13 and opens nothing; the second makes 14 and opens the
  // break.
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
