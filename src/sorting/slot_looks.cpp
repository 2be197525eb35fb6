// How the slots look before a level's board is up. A slot the player owns shows neither cover
// nor padlock, on any level; a padlock that only its tutorial level sells names that level
// instead of a price no tap here would take.
#include <string>

#include "core/amount.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
constexpr int kCover = 1;
constexpr int kLock = 2;
}  // namespace

void SortingManager::ShowOwnedSlots() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!SlotOpen(s)) continue;
    board::hide(board::child(SlotLayout[s], kCover));
    engine::Object* lock = board::child(SlotLayout[s], kLock);
    board::hide(lock);
    board::set_tappable(lock, false);
  }
}

// Every padlock shows what a tap on it takes (the unlock table's charge, which for the tutorial
// slots is less than the coins that must be held).
void SortingManager::LabelLocks() {
  for (int s = 0; s < kSlotCount; ++s) {
    const int level = level_selling(s);
    engine::Object* lock = board::child(SlotLayout[s], kLock);
    if (!lock || SlotOpen(s) || PriceToOpen(s) == 0) continue;
    const bool elsewhere = level >= 0 && level != LevelIndex;
    const std::string text =
        elsewhere ? "Level " + std::to_string(level + 1) : core::FormatAmount(PriceCharged(s));
    for (engine::Object* label : lock->children()) board::set_text(label, text);
  }
}

}  // namespace sorting
