// The free hint lights up the next move of a best plan and never plays it; the HUD shows the
// level's goal and the matches made towards it.
#include "sorting/hint.h"

#include "sorting_fixture.h"

namespace sorting_test {
namespace {

class HintAndGoal : public SortingTest {
 protected:
  // The slot a hint marker stands on, or -1.
  int marked(const std::string& name) {
    engine::Object& o = game.obj(name);
    if (!o.active()) return -1;
    for (int s = 0; s < sorting::kSlotCount; ++s) {
      auto p = manager().Slot[s]->position();
      if (std::abs(p.x - o.position().x) < 0.01f && std::abs(p.y - o.position().y) < 0.01f)
        return s;
    }
    return -2;
  }
};

TEST_F(HintAndGoal, TheHintShowsABestNextMoveAndLeavesTheBoardAlone) {
  start_level(3);
  arrange({{1, 1, 2, 2}, {1, 0, 0, 0}, {0, 2, 2, 2}, {}, {}, {}});
  game.eng.step();
  board::Stacks before = stacks();
  int coins = game.key(keys::Coin), matches = game.key(keys::SortingMatchCap);
  int best = board::solve(before).matches;

  game.press("HintBtn");
  int from = marked("HintFrom"), to = marked("HintTo");
  ASSERT_GE(from, 0) << "no slot to lift from was lit";
  ASSERT_GE(to, 0) << "no slot to drop on was lit";
  // A move that keeps the best plan's match count within reach.
  board::Move m{from, to};
  auto legal = board::legal_moves(before);
  ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << from << " -> " << to;
  EXPECT_EQ(board::solve(board::apply_move(before, m)).matches, best - 1);

  game.eng.run_for(1.0);
  EXPECT_EQ(stacks(), before) << "the hint played the move";
  EXPECT_EQ(game.key(keys::Coin), coins);
  EXPECT_EQ(game.key(keys::SortingMatchCap), matches);
  EXPECT_EQ(manager().selectedgrid(), -1) << "the hint lifted caps";

  // Played by the player, it is a match; the highlight goes by itself.
  move(from, to);
  EXPECT_EQ(game.key(keys::SortingMatchCap), matches + 1);
  game.eng.run_for(5.0);
  EXPECT_FALSE(shown("HintFrom"));
  EXPECT_FALSE(shown("HintTo"));
}

TEST_F(HintAndGoal, ABoardWithNoMoveLeftSaysSo) {
  start_level(3);
  arrange({{1, 0}, {0, 1}, {}, {}, {}, {}});
  game.eng.step();
  game.press("HintBtn");
  EXPECT_TRUE(shown("NoMove"));
  EXPECT_FALSE(shown("HintFrom"));
  EXPECT_FALSE(shown("HintTo"));
}

TEST_F(HintAndGoal, TheHudCountsTheMatchesTowardsTheGoal) {
  start_level(1);  // goal 3
  arrange({{1, 1, 0, 0}, {1, 1, 0, 0}, {2, 2}, {2, 2}, {}, {}});
  game.eng.step();
  EXPECT_EQ(text("GoalText"), "0 / 3");
  move(0, 1);
  game.eng.step();
  EXPECT_EQ(text("GoalText"), "1 / 3");
  move(2, 3);
  game.eng.step();
  EXPECT_EQ(text("GoalText"), "2 / 3");
}

}  // namespace
}  // namespace sorting_test
