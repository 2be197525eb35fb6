// The gifts of levels 6, 11, 18 and 23 add a colour before their level's board is built.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

struct GiftCase {
  int level;
  int gift;
  int pref_before;  // what playing in order leaves before the gift
};

class Gifts : public SortingTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(Gifts, AddAColourThenBuildTheBoard) {
  const auto& c = GetParam();
  start_level(c.level, c.pref_before);
  const std::string gift = "CapGiftList[" + std::to_string(c.gift) + "]";
  ASSERT_TRUE(shown(gift));
  EXPECT_TRUE(slot(1).empty());

  game.press(gift);
  EXPECT_FALSE(game.obj(gift + "/1").active_self());
  EXPECT_FALSE(board::usable(&game.obj(gift)));  // a second tap does not open it twice
  game.eng.run_for(2.05);
  EXPECT_EQ(game.key(keys::SortingMaterialPref), c.pref_before + 1);
  EXPECT_TRUE(shown(gift + "/2"));
  EXPECT_TRUE(slot(1).empty());
  game.eng.run_for(2.05);
  EXPECT_FALSE(shown(gift));
  EXPECT_FALSE(shown("Level7GiftParticle")) << "the opening effect stays over the board";

  // The board is the level's, with the new colour in it.
  const auto& row = sorting::level_row(c.level);
  for (const auto& f : row.board)
    EXPECT_EQ(slot(f.slot), std::vector<int>(f.colours.begin(), f.colours.end())) << f.slot;
  EXPECT_EQ(play(row.goal), row.goal);
}

INSTANTIATE_TEST_SUITE_P(EachGift, Gifts,
                         ::testing::Values(GiftCase{6, 0, 3}, GiftCase{11, 1, 4},
                                           GiftCase{18, 2, 6}, GiftCase{23, 3, 7}));

TEST_F(SortingTest, AGiftAtItsColourBoundAddsNoColour) {
  start_level(6, 5);
  game.press("CapGiftList[0]");
  game.eng.run_for(4.1);
  EXPECT_EQ(game.key(keys::SortingMaterialPref), 5);
  EXPECT_EQ(slot(1).size(), 4u);
}

}  // namespace
}  // namespace sorting_test
