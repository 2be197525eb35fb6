// Lifting, putting back, wrong targets and the move sequence, on arranged boards.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

// Each test begins on a started level and then lays out its own stacks with arrange, so no
// expectation depends on the caps that were dealt.
class TapAndMove : public SortingTest {
 protected:
  void SetUp() override { start_level(2); }
};

TEST_F(TapAndMove, LiftsTheTopRunByTheLiftTable) {
  struct Case {
    std::vector<int> stack;
    int lifted;
    const char* line;
  };
  // Stacks are written top cap first, and the run is counted from the top until the colour
  // changes: {0, 0, 1, 0} lifts 2, and the 0 below the 1 stays. A stack of five is the exception:
  // it lifts a single cap although its colours are equal, and logs the same line as a stack of
  // one.
  const Case cases[] = {
      {{3, 3, 3, 3}, 4, "Bool_4-4_true"},    {{3, 3, 3, 1}, 3, "Bool_4-3_true"},
      {{0, 0, 1, 0}, 2, "Bool_4-2_true"},    {{0, 1, 1, 1}, 1, "Bool_4-1_true"},
      {{2, 2, 2}, 3, "Bool_3-3_true"},       {{2, 2, 1}, 2, "Bool_3-2_true"},
      {{2, 1, 1}, 1, "Bool_3-1_true"},       {{4, 4}, 2, "Bool_2-2_true"},
      {{4, 1}, 1, "Bool_2-1_true"},          {{4}, 1, "Bool_1-1_true"},
      {{5, 5, 5, 5, 5}, 1, "Bool_1-1_true"},
  };
  for (const auto& c : cases) {
    arrange({c.stack});
    tap_slot(0);
    EXPECT_EQ(manager().LiftedCount(), c.lifted) << c.line;
    EXPECT_TRUE(game.log.contains(c.line)) << c.line;
    auto* holder = manager().holders[0];
    // The lifted caps are still the slot's first children, and cap m must stand exactly on the
    // holder's up position m.
    for (int m = 0; m < c.lifted; ++m)
      EXPECT_EQ(board::cap_at(*manager().Slot[0], m)->position(), holder->uppos[m]->position());
    tap_slot(0);  // put back
    // Nothing may stay lifted here, or the next case's first tap would not be a fresh lift.
    EXPECT_EQ(manager().LiftedCount(), 0);
  }
}

TEST_F(TapAndMove, PuttingBackRestoresEveryCapWithTheTapSound) {
  arrange({{1, 1, 0, 0}});
  std::vector<engine::Vec3> before;
  for (auto* cap : manager().Slot[0]->children()) before.push_back(cap->position());
  tap_slot(0);
  // Drops the sounds of the lift, so that the list checked below holds just what the second tap
  // played.
  game.eng.audio().played.clear();
  tap_slot(0);
  for (std::size_t k = 0; k < before.size(); ++k)
    EXPECT_EQ(manager().Slot[0]->child(k)->position(), before[k]);
  // -1 means that no slot is selected.
  EXPECT_EQ(manager().selectedgrid(), -1);
  EXPECT_TRUE(game.log.contains("Bool_2_false"));
  EXPECT_EQ(game.eng.audio().played, (std::vector<std::string>{"tap"}));
}

TEST_F(TapAndMove, WrongTargetsShowTheFeedbackAndKeepTheRunLifted) {
  struct Case {
    board::Stacks board;
    bool feedback;
  };
  const Case cases[] = {
      {{{1, 1}, {}}, true},                // empty target
      {{{1, 1}, {2, 2}}, true},            // another top colour
      {{{1, 1}, {1, 1, 1, 1, 1}}, false},  // over-full target: nothing at all
  };
  for (const auto& c : cases) {
    arrange(c.board);
    // Hidden by hand before each case, so that feedback left over from the case before cannot pass
    // for this one's. The last case relies on it, as it expects none.
    game.obj("WrongCap").set_active(false);
    tap_slot(0);
    tap_slot(1);
    EXPECT_EQ(shown("WrongCap"), c.feedback);
    // A refused target changes nothing: slot 0 stays selected with its two caps up, and no move
    // has begun.
    EXPECT_EQ(manager().selectedgrid(), 0);
    EXPECT_EQ(manager().LiftedCount(), 2);
    EXPECT_FALSE(manager().movecap());
    // Puts the run back, so that the next case starts with nothing lifted.
    tap_slot(0);
  }
}

TEST_F(TapAndMove, MatchRemovesBothRunsAndPaysAFlatFee) {
  struct Case {
    board::Stacks board;
    std::vector<int> source_left, target_left;
    const char* combo;
    const char* line;
  };
  // The combo text and the log line follow the target alone. {2} onto {2, 2, 2, 1} shows +3 and
  // logs 4-3, for a target of four caps with a run of three. {3, 3, 3} onto {3} shows just +1,
  // though four caps go.
  const Case cases[] = {
      {{{2}, {2, 2, 2, 1}}, {}, {1}, "+3", "Destroy-4-3"},
      {{{2}, {2, 2, 2, 2}}, {}, {}, "+4", "Destroy-4-4"},
      {{{1, 1, 0}, {1, 0}}, {0}, {0}, "+1", "Destroy-2-1"},
      {{{3, 3, 3}, {3}}, {}, {}, "+1", "Destroy-1-1"},
  };
  for (const auto& c : cases) {
    arrange(c.board);
    // Coins and matches add up over the cases, so each case compares with the values read just
    // before its move. The gain is 200 however long the runs are.
    int coins = game.key(keys::Coin);
    int count = game.key(keys::SortingMatchCap);
    move(0, 1);
    EXPECT_EQ(slot(0), c.source_left) << c.line;
    EXPECT_EQ(slot(1), c.target_left) << c.line;
    EXPECT_EQ(text("ComboText"), c.combo);
    EXPECT_TRUE(game.log.contains(c.line));
    EXPECT_EQ(game.key(keys::Coin), coins + 200);
    EXPECT_EQ(game.key(keys::SortingMatchCap), count + 1);
    EXPECT_EQ(manager().LiftedCount(), 0);
  }
}

TEST_F(TapAndMove, TheCollectionShowsTheRemovedRun) {
  arrange({{2}, {2, 2, 2, 1}});
  move(0, 1);
  EXPECT_TRUE(shown("CapBucketSeries[1]"));
  // Three of the four children are shown, matching the target's run of three and not the four caps
  // removed in total.
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(game.obj("CapBucketSeries[1]/" + std::to_string(p)).active_self(), p < 3);
  EXPECT_EQ(game.obj("CapBucketSeries[1]/0").visual.colour_index, 2);
}

TEST_F(TapAndMove, TapsWaitWhileTheCapsAreInFlight) {
  arrange({{1, 1}, {1}, {1, 0}});
  tap_slot(0);
  tap_slot(1);
  // The taps below prove something only if the move is really under way, so the test stops here
  // otherwise.
  ASSERT_TRUE(manager().movecap());
  tap_slot(0);  // would put back mid-flight
  tap_slot(2);  // would start a second move
  game.eng.run_for(kMoveTime);
  EXPECT_EQ(slot(0), (std::vector<int>{}));
  // Slot 2 has a 1 on top and would have matched, so its unchanged stack and the single counted
  // match show that the tap was ignored.
  EXPECT_EQ(slot(2), (std::vector<int>{1, 0}));
  EXPECT_EQ(game.key(keys::SortingMatchCap), 1);
}

TEST_F(TapAndMove, LiftedCapsFlyTowardsTheTarget) {
  arrange({{1}, {}, {}, {1}});
  tap_slot(0);
  // Measured after the lift, so that the distance compared below is covered by the flight alone.
  engine::Vec3 start = board::cap_at(*manager().Slot[0], 0)->position();
  engine::Vec3 goal = board::cap_at(*manager().Slot[3], 0)->position();
  tap_slot(3);
  game.eng.step();
  // The flying cap is still read as slot 0's first cap, because it leaves its slot only when the
  // run is removed.
  engine::Vec3 now = board::cap_at(*manager().Slot[0], 0)->position();
  EXPECT_LT(engine::distance(now, goal), engine::distance(start, goal));
}

// Emptying the target after the second tap leaves the move with nothing to match when its wait
// ends. The source keeps its three caps, yet the 200 coins and the match are still counted.
TEST_F(TapAndMove, TargetEmptiedDuringTheWaitRemovesNothingButStillCounts) {
  arrange({{1, 1, 0}, {1}});
  std::vector<engine::Vec3> before;
  for (auto* cap : manager().Slot[0]->children()) before.push_back(cap->position());
  tap_slot(0);
  tap_slot(1);
  manager().Play().clear(1);  // as a power-up would
  game.eng.run_for(kMoveTime);
  EXPECT_EQ(slot(0), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(game.key(keys::Coin), 200);
  EXPECT_EQ(game.key(keys::SortingMatchCap), 1);
  // The run is back in its slot and no stale flag is left for the next lift.
  EXPECT_EQ(manager().LiftedCount(), 0);
  EXPECT_EQ(manager().selectedgrid(), -1);
  // The lifted caps must be back exactly where they stood before the first tap, not left at their
  // raised positions.
  for (std::size_t k = 0; k < before.size(); ++k)
    EXPECT_EQ(manager().Slot[0]->child(k)->position(), before[k]);
}

}  // namespace
}  // namespace sorting_test
