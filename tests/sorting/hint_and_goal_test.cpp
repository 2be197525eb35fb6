// The free hint lights up the next move of a best plan and never plays it; the HUD shows the
// level's goal and the matches made towards it.
#include "sorting/bomb_damage.h"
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
  EXPECT_EQ(board::solve(*board::apply_move(before, m)).matches, best - 1);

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

// The hint on the screen's own states: the marker stands on what to tap and says what to do;
// a hint about a board that has changed goes at once.
TEST_F(HintAndGoal, TheHintPointsAtWhatToTapNowAndGoesWhenTheBoardChanges) {
  auto word = [&](const std::string& marker) { return text(marker + "/Pill/Word"); };
  auto at = [&](const std::string& marker, const std::string& object) {
    auto a = game.obj(marker).position(), b = game.obj(object).position();
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
  };

  // The first level lets only slot 2 take the first tap: the hint starts there.
  game.load(kScene);
  ASSERT_EQ(manager().LevelIndex, 0);
  game.press("HintBtn");
  EXPECT_EQ(marked("HintFrom"), 2);
  EXPECT_EQ(marked("HintTo"), 1);

  // The tutorial of level 2 waits for its slot: the hint is the padlock, not "No moves left".
  game.store.set(keys::SortingLevelIndex, 1);
  game.store.set(keys::SortingMaterialPref, 1);
  game.load(kScene);
  game.press("HintBtn");
  EXPECT_FALSE(shown("NoMove"));
  ASSERT_TRUE(shown("HintFrom"));
  EXPECT_TRUE(at("HintFrom", "SlotLayout[4]/2"));
  EXPECT_EQ(word("HintFrom"), "Buy");
  game.tap("SlotLayout[4]/2");  // the board changes: the highlight goes
  EXPECT_FALSE(shown("HintFrom"));

  // A lifted run: its drop, or its way back.
  start_level(3);
  arrange({{0}, {1}, {0}, {}, {}, {}});
  tap_slot(0);
  game.press("HintBtn");
  // The next tap drops the run: only the drop is lit, no "Lift" over the run that is up (a tap
  // there would put it back).
  EXPECT_FALSE(shown("HintFrom")) << "the lifted run is named as a slot to lift from";
  EXPECT_EQ(marked("HintTo"), 2);
  EXPECT_EQ(word("HintTo"), "Drop");
  tap_slot(0);  // put back
  EXPECT_FALSE(shown("HintTo")) << "a hint about the lifted run outlived it";
  arrange({{1}, {0}, {0}, {}, {}, {}});
  tap_slot(0);
  game.press("HintBtn");
  EXPECT_EQ(marked("HintFrom"), 0);
  EXPECT_EQ(word("HintFrom"), "Put back");
  EXPECT_FALSE(shown("HintTo"));
  tap_slot(0);

  // The winning move empties both slots: no glow stays on them.
  arrange({{0}, {0}, {}, {}, {}, {}});
  game.press("HintBtn");
  ASSERT_EQ(marked("HintFrom"), 0);
  move(0, 1);
  EXPECT_FALSE(shown("HintFrom"));
  EXPECT_FALSE(shown("HintTo"));
}

// An armed power-up wants a slot to clear: the hint names one with caps, and no empty slot is
// offered to it.
TEST_F(HintAndGoal, AnArmedPowerUpIsHintedOntoASlotWithCaps) {
  start_level(3);
  arrange({{2, 0}, {0}, {2}, {}, {}, {}});
  game.store.set(keys::Dinosour, 1);
  manager().ArmPowerUp(1);
  game.eng.step();
  EXPECT_TRUE(shown("SlotLayout[0]/3"));
  EXPECT_FALSE(shown("SlotLayout[3]/3")) << "a marker on an empty slot spends the power-up";
  game.press("HintBtn");
  EXPECT_EQ(marked("HintFrom"), 1);
  EXPECT_EQ(text("HintFrom/Pill/Word"), "Clear");
  game.obj("SlotLayout[3]/3").get<sorting::SortingBombDamage>()->on_tap();
  EXPECT_TRUE(sorting::SortingManager::ArmedFlag(1)) << "armed still, for a slot with caps";
  EXPECT_EQ(game.key(keys::Dinosour), 1);
  sorting::SortingManager::ResetStaticFlags();
}

// A hint on a power-up's button or a gift frames that button or gift and says its word just
// above it, not a slot's height away over the slots.
TEST_F(HintAndGoal, AHintOnAButtonOrAGiftStandsOnIt) {
  struct Case {
    int level;
    const char* target;
    const char* word;
  };
  const Case cases[] = {{5, "AnimalBtn[1]", "Use"}, {6, "CapGiftList[0]", "Open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    start_level(c.level);
    game.press("HintBtn");
    ASSERT_TRUE(shown("HintFrom"));
    EXPECT_EQ(text("HintFrom/Pill/Word"), c.word);
    const engine::Object& target = game.obj(c.target);
    const engine::Object& glow = game.obj("HintFrom/Glow");
    const engine::Object& pill = game.obj("HintFrom/Pill");
    EXPECT_LE(glow.visual.width, target.visual.width + 0.6f);
    EXPECT_LE(glow.visual.height, target.visual.height + 0.6f);
    const float over = pill.position().y - target.position().y;
    EXPECT_GT(over, target.visual.height / 2) << "the word stands on what it names";
    EXPECT_LT(over, target.visual.height / 2 + 0.8f) << "the word stands far above what it names";
    EXPECT_NEAR(pill.position().x, target.position().x, 0.01f);
  }
  // Back on a slot the highlight frames the slot again.
  start_level(3);
  arrange({{0}, {0, 1}, {}, {}, {}, {}});
  game.press("HintBtn");
  ASSERT_TRUE(shown("HintFrom"));
  const engine::Object& slot0 = game.obj("Slot[0]");
  EXPECT_NEAR(game.obj("HintFrom/Glow").visual.height, slot0.visual.height + 0.5f, 0.01f);
  EXPECT_NEAR(game.obj("HintFrom/Pill").position().y,
              slot0.position().y + slot0.visual.height / 2 + 0.4f, 0.01f);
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
