// The cap a gift reveals wears the colour the gift adds to the board.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

using GiftReveal = SortingTest;

TEST_F(GiftReveal, TheLevelSevenGiftShowsTheColourItAdds) {
  start_level(6, 3);
  ASSERT_TRUE(shown("CapGiftList[0]"));
  game.press("CapGiftList[0]");
  game.eng.run_for(2.1);  // the gift opens
  engine::Object& cap = game.obj("CapGiftList[0]/Open");
  ASSERT_TRUE(cap.active());
  EXPECT_EQ(game.key(keys::SortingMaterialPref), 4);
  EXPECT_EQ(cap.visual.colour_index, 4) << "the revealed cap is not the added colour";
}

}  // namespace
}  // namespace sorting_test
