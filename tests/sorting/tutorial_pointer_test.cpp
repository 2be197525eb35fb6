// Every tutorial pointer stands over the middle of what its step teaches: the slot to lift from
// and the one to drop on, the padlock to buy, the power-up's button and, once the power-up is
// armed, a slot it can clear - never the gap between two slots.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

enum class Target { Slot, Button, SlotToClear };

struct Row {
  const char* what;
  int level;
  std::vector<int> owned;  // slots open before the level, as playing in order leaves them
  int step;                // the tutorial step whose pointer is read
  Target target;
  int index;            // the slot or button; for SlotToClear the power-up pressed first
  int lift_first = -1;  // a slot lifted before reading
};

class TutorialPointer : public SortingTest {
 protected:
  void start_tutorial(const Row& r) {
    game.store.set(keys::SortingLevelIndex, r.level);
    for (int s : r.owned) game.store.set(keys::SlotSortingIndex[s], 1);
    game.store.set(keys::SortingMaterialPref, prefs_for(r.level));
    game.load(kScene);
    game.eng.run_for(0.5);
  }
  // The pointer of `step` the player sees: the arrow itself, or its shown child (step 0 has one
  // for the lift and one for the drop).
  const engine::Object* shown_pointer(int step) {
    const engine::Object* arrow = manager().TutorialArrow[static_cast<std::size_t>(step)];
    if (!arrow || !arrow->active()) return nullptr;
    if (arrow->visual.kind != engine::VisualKind::None) return arrow;
    for (const engine::Object* c : arrow->children())
      if (c->active()) return c;
    return nullptr;
  }
};

TEST_F(TutorialPointer, StandsOverTheMiddleOfWhatItsStepTeaches) {
  const std::vector<int> first{1, 2}, four{1, 2, 3, 4}, five{0, 1, 2, 3, 4};
  const Row rows[] = {
      {"level 1: lift", 0, first, 0, Target::Slot, 2},
      {"level 1: drop", 0, first, 0, Target::Slot, 1, 2},
      {"level 2: buy slot 4", 1, first, 1, Target::Slot, 4},
      {"level 5: buy slot 3", 4, {1, 2, 4}, 2, Target::Slot, 3},
      {"level 14: buy slot 0", 13, four, 3, Target::Slot, 0},
      {"level 17: buy slot 5", 16, five, 4, Target::Slot, 5},
      {"level 6: the dino's button", 5, four, 10, Target::Button, 1},
      {"level 6: the slot the dino clears", 5, four, 9, Target::SlotToClear, 1},
      {"level 9: the bomb's button", 8, four, 8, Target::Button, 0},
      {"level 9: the slot the bomb clears", 8, four, 9, Target::SlotToClear, 0},
      {"level 11: the panda's button", 10, four, 11, Target::Button, 2},
      {"level 11: the slot the panda clears", 10, four, 9, Target::SlotToClear, 2},
      {"level 16: the penguin's button", 15, five, 12, Target::Button, 3},
      {"level 16: the slot the penguin clears", 15, five, 9, Target::SlotToClear, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    start_tutorial(r);
    if (r.lift_first >= 0) tap_slot(r.lift_first);
    if (r.target == Target::SlotToClear) game.press("AnimalBtn[" + std::to_string(r.index) + "]");
    const engine::Object* pointer = shown_pointer(r.step);
    ASSERT_NE(pointer, nullptr) << "no pointer shown";
    const engine::Vec3 at = pointer->position();
    auto& m = manager();

    if (r.target == Target::Button) {
      const engine::Vec3 button = m.AnimalBtn[static_cast<std::size_t>(r.index)]->position();
      EXPECT_NEAR(at.x, button.x, 1e-3f);
      EXPECT_GT(at.y, button.y);
      continue;
    }
    int slot = r.index;
    if (r.target == Target::SlotToClear) {
      slot = -1;
      for (int s = 0; s < sorting::kSlotCount; ++s)
        if (std::abs(m.Slot[static_cast<std::size_t>(s)]->position().x - at.x) < 1e-3f &&
            std::abs(m.StartPos_G[static_cast<std::size_t>(s)].y - at.y) < 1.5f)
          slot = s;
      ASSERT_GE(slot, 0) << "the pointer stands over no slot, at x " << at.x;
      EXPECT_FALSE(this->slot(slot).empty()) << "it points at an empty slot " << slot;
      EXPECT_TRUE(board::shown(board::child(m.SlotLayout[static_cast<std::size_t>(slot)], 3)))
          << "slot " << slot << " wears no marker to tap";
    }
    const std::size_t s = static_cast<std::size_t>(slot);
    EXPECT_NEAR(at.x, m.Slot[s]->position().x, 1e-3f) << "not over slot " << slot;
    // Above the slot's top cap, close enough to read as its pointer.
    EXPECT_GT(at.y, m.StartPos_G[s].y + 0.3f);
    EXPECT_LT(at.y, m.StartPos_G[s].y + 1.5f);
  }
}

}  // namespace
}  // namespace sorting_test

namespace sorting_test {
namespace {

class TutorialBand : public SortingTest {};

float bottom_of(const engine::Object& o) {
  return o.position().y - o.visual.height / 2;
}
float top_of(const engine::Object& o) {
  return o.position().y + o.visual.height / 2;
}

// A run lifted while a tutorial step is shown stays in sight: on the first level the lifted top
// cap stands clear of the hint's band, and so would a run lifted from any slot under any step's
// band; the band itself stays clear of the HUD's numbers.
TEST_F(TutorialBand, LeavesTheLiftedCapsInSight) {
  game.store.set(keys::SortingLevelIndex, 0);
  game.load(kScene);
  game.eng.run_for(0.5);
  auto& m = manager();
  const engine::Object& band = *m.TutorialImage[0];
  ASSERT_TRUE(band.active());
  tap_slot(2);
  ASSERT_EQ(m.selectedgrid(), 2);
  const engine::Object* lifted = board::cap_at(*m.Slot[2], 0);
  ASSERT_NE(lifted, nullptr);
  EXPECT_LE(top_of(*lifted), bottom_of(band)) << "the lifted cap is under the band";

  const engine::Object& hud = game.obj("Hud");
  for (int n = 0; n < sorting::kTutorialSteps; ++n) {
    const engine::Object& b = *m.TutorialImage[static_cast<std::size_t>(n)];
    if (b.visual.height <= 0) continue;  // a step without a band
    SCOPED_TRACE("step " + std::to_string(n));
    EXPECT_LE(top_of(b), bottom_of(hud) + 1e-4f) << "the band covers the HUD";
    for (int s = 0; s < sorting::kSlotCount; ++s) {
      const float cap_top =
          m.holders[static_cast<std::size_t>(s)]->uppos[0]->position().y + board::kCapSize / 2;
      EXPECT_LE(cap_top, bottom_of(b)) << "a run lifted from slot " << s << " is under the band";
    }
  }
}

}  // namespace
}  // namespace sorting_test
