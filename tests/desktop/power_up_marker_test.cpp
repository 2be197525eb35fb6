// A power-up waiting for its slot marks the slots it may clear without changing how their caps
// look: the player picks the slot by its colours. The marker used to tint every cap of the
// board red (blue read purple, yellow orange) until the blast. A click on a marked slot's caps
// still reaches its marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_rig.h"
#include "sorting/sorting_manager.h"

namespace {

std::string marker(int s) {
  return "SlotLayout[" + std::to_string(s) + "]/3";
}

TEST(DesktopPowerUpMarker, CapsLookTheSameMarkedAndAClickOnThemPicksTheSlot) {
  DesktopRig rig([](engine::Scene&) {});
  rig.game.store.set("SortingLevelIndex", 8);  // the bomb's level
  rig.game.store.set("SortingLevelLock", 8);
  rig.game.load("3_CapsGamePlaySorting");
  rig.game.eng.run_for(2.0);
  rig.game.press("AnimalBtn[0]");
  rig.game.eng.run_for(0.5);
  ASSERT_TRUE(sorting::SortingManager::ArmedFlag(0));
  sorting::SortingManager& m = *sorting::SortingManager::ins;

  std::vector<int> marked_slots;
  for (int s = 0; s < sorting::kSlotCount; ++s)
    if (rig.game.obj(marker(s)).active()) marked_slots.push_back(s);
  ASSERT_FALSE(marked_slots.empty());
  // Each cap's face, beside its raised centre and symbol, with the markers up and without.
  auto faces = [&] {
    rig.render();
    std::vector<engine::Colour> out;
    for (int s : marked_slots)
      for (engine::Object* cap : caps_of(*m.Slot[s])) {
        const engine::Vec3 c = cap->position();
        out.push_back(rig.at_world(c.x + cap->visual.width / 2 * 0.78f, c.y - 0.02f));
      }
    return out;
  };
  const std::vector<engine::Colour> marked = faces();
  ASSERT_FALSE(marked.empty());
  for (int s : marked_slots) rig.game.obj(marker(s)).set_active(false);
  const std::vector<engine::Colour> plain = faces();
  EXPECT_EQ(marked, plain) << "the markers change how the caps look";
  for (int s : marked_slots) rig.game.obj(marker(s)).set_active(true);

  // A click on the top cap of a marked slot picks that slot for the bomb.
  const int target = marked_slots.front();
  const engine::Vec3 top = caps_of(*m.Slot[target]).front()->position();
  rig.click(top.x, top.y);
  EXPECT_FALSE(sorting::SortingManager::ArmedFlag(0)) << "the click did not reach the marker";
  rig.game.eng.run_for(1.2);
  EXPECT_TRUE(m.Play().board().slots[static_cast<std::size_t>(target)].caps.empty());
  sorting::SortingManager::ResetStaticFlags();
}

}  // namespace
