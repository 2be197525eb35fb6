// A skipped level still leaves the player what it teaches, because later levels are built on
// it: the slot its tutorial sells (open, free) and the colour its gift or its goal adds. Each
// grant goes through the same step as the level's own action, so a level whose action already
// happened grants nothing twice. The power-up a level hands out needs no grant: its start has
// set the use count before any offer can be watched.
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

void SortingManager::GrantSkippedLevel(int level) {
  if (!valid_level(level)) return;
  const LevelRow& row = level_row(level);
  const int slot = start_arg(row, StartAction::UnlockButton);
  if (slot >= 0 && !SlotOpen(slot)) GrantSlot(slot);
  const int gift = start_arg(row, StartAction::ShowGift);
  if (gift >= 0) GiftColourStep(gift);
  GoalColourStep(level);
}

// Progress kept from before skips granted anything can lack a tutorial slot the player has gone
// past, and with it every later board: the set-up grants it as the skip now would.
void SortingManager::GrantPassedTutorials() {
  for (int s = 0; s < kSlotCount; ++s) {
    const int level = level_selling(s);
    if (level >= 0 && level < LevelIndex && !SlotOpen(s)) GrantSlot(s);
  }
}

}  // namespace sorting
