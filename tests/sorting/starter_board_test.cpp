// The stand-alone three-slot board.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "engine/widgets.h"
#include "play/cap_stack.h"
#include "scenes/scene_list.h"
#include "sorting/starter_board.h"
#include "support/must_load.h"
#include "support/test_game.h"

namespace {

namespace keys = core::keys;

// The scene is built in code inside the lambda, which runs only once the scene is loaded. It
// therefore captures its own copy of the colour table, as this function has returned by then.
void add_starter_scene(TestGame& game) {
  auto colours = must_load(board::ColourTable::load(scenes::default_data_dir()));
  game.eng.scenes().add("Starter", 9, [colours](engine::Scene& s) {
    auto& m = s.create("Starter").add<sorting::SortingLevelManager>();
    m.TotalMaterial = colours;
    for (int i = 0; i < sorting::SortingLevelManager::kSlots; ++i) {
      auto& slot = s.create("AllSlot[" + std::to_string(i) + "]");
      // Starts switched off, so that the fresh-install test finding it enabled proves the level
      // start opened the slot.
      slot.add<engine::TapTarget>().enabled = false;
      auto& layout = s.create("AllSlotLayout[" + std::to_string(i) + "]");
      // The order matters: Cover becomes child 1, which the fresh-install test reads by index and
      // expects hidden.
      for (const char* c : {"Base", "Cover", "Lock"}) s.create(c, &layout);
      m.AllSlot[i] = &slot;
      m.AllSlotLayout[i] = &layout;
      // Gives x of -2, 0 and 2 for the three slots, with the top cap of each at y 2.
      m.StartPos_S[i] = {-2.0f + 2.0f * i, 2.0f, 0};
    }
  });
}

// Lists a slot's colours from the top cap down, as cap 0 is the highest one.
std::vector<int> caps(TestGame& game, int s) {
  std::vector<int> out;
  auto& slot = game.obj("AllSlot[" + std::to_string(s) + "]");
  for (int k = 0; k < board::cap_count(slot); ++k) out.push_back(board::cap_colour(slot, k));
  return out;
}

TEST(StarterBoard, FreshInstallOpensThreeSlotsAndFillsThem) {
  TestGame game;
  add_starter_scene(game);
  game.load("Starter");
  for (int s = 0; s < 3; ++s) EXPECT_EQ(game.key(keys::SlotSortingIndex[s]), 1);
  EXPECT_EQ(game.key(keys::SortingMaterialPref), 1);
  EXPECT_EQ(caps(game, 0), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(caps(game, 1), (std::vector<int>{1, 1, 0, 0}));
  // The third slot is filled at random, so only its size and range of colours can be checked. The
  // size is asserted first, since the loop would pass on an empty slot.
  auto random = caps(game, 2);
  ASSERT_EQ(random.size(), 4u);
  for (int c : random) EXPECT_TRUE(c == 0 || c == 1);
  for (int s = 0; s < 3; ++s) {
    EXPECT_TRUE(game.obj("AllSlot[" + std::to_string(s) + "]").get<engine::TapTarget>()->enabled);
    EXPECT_FALSE(game.obj("AllSlotLayout[" + std::to_string(s) + "]/1").active_self());
  }
}

TEST(StarterBoard, CapsStackDownwardFromTheStartPosition) {
  TestGame game;
  add_starter_scene(game);
  game.store.set(keys::SortingLevelIndex, 3);
  game.load("Starter");
  auto& slot = game.obj("AllSlot[1]");
  // Neighbouring caps are 0.8 apart, so the four stand at y 2.0, 1.2, 0.4 and -0.4.
  for (int k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(board::cap_at(slot, k)->position().y, 2.0f - 0.8f * static_cast<float>(k));
}

}  // namespace
