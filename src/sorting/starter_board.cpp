/*
 * Fills a small board of three slots from the saved colour setting. on_enable must come before
 * start: it writes 1 to the saved key of each slot, and FillSlot leaves a slot alone unless its
 * key is 1. start then builds the colour list before the slots, because the caps take their
 * colours from that list.
 */
#include "sorting/starter_board.h"

#include <algorithm>

#include "core/keys.h"
#include "engine/engine.h"
#include "play/cap_stack.h"
#include "play/host_ops.h"
#include "sorting/colour_list.h"

namespace sorting {

namespace {
constexpr int kRandomSlot = 2;
// Fixed patterns of slots 0 and 1, top first.
constexpr std::array<std::array<int, 4>, 2> kPatterns = {{{0, 0, 1, 1}, {1, 1, 0, 0}}};
}  // namespace

SortingLevelManager::SortingLevelManager() {
  expose("MaterialAssign", [this] { MaterialAssign(); });
  expose("LevelsManager", [this] { LevelsManager(); });
  for (int s = 0; s < kSlots; ++s) expose("Slot" + std::to_string(s), [this, s] { FillSlot(s); });
}

void SortingLevelManager::on_enable() {
  publish();
  auto& store = engine().store();
  LevelIndex = store.get(core::keys::SortingLevelIndex);
  // A saved value of 0 becomes 1 here, so that MaterialAssign does not read 0 later.
  if (store.get(core::keys::SortingMaterialPref) == 0)
    store.set(core::keys::SortingMaterialPref, 1);
  for (int s = 0; s < kSlots; ++s) store.set(core::keys::SlotSortingIndex[s], 1);
}

void SortingLevelManager::start() {
  MaterialAssign();
  LevelsManager();
}

void SortingLevelManager::MaterialAssign() {
  materialIndex = engine().store().get(core::keys::SortingMaterialPref);
  AddColourRun(CapMaterial, materialIndex, static_cast<int>(TotalMaterial.size()),
               engine().random());
}

void SortingLevelManager::LevelsManager() {
  if (LevelIndex == 0)
    for (auto* layout : AllSlotLayout) {
      board::hide(board::child(layout, 1));
      board::hide(board::child(layout, 2));
    }
  for (int s = 0; s < kSlots; ++s) FillSlot(s);
}

void SortingLevelManager::FillSlot(int s) {
  if (s < 0 || s >= kSlots || !AllSlot[s]) return;
  if (engine().store().get(core::keys::SlotSortingIndex[s]) != 1) return;
  for (int j = 0; j < kCaps; ++j) {
    int colour = -1;
    if (s == kRandomSlot) {
      if (!CapMaterial.empty())
        colour = CapMaterial[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(CapMaterial.size())))];
    } else {
      // A pattern number is a position in CapMaterial, not a colour. With a list of 5, 2 slot 0
      // gets 5, 5, 2, 2 from the top and slot 1 gets 2, 2, 5, 5.
      int entry = kPatterns[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)];
      if (entry < static_cast<int>(CapMaterial.size()))
        colour = CapMaterial[static_cast<std::size_t>(entry)];
    }
    // With one colour in the list, slot 0 stops after two caps and slot 1 gets none, as its
    // pattern begins with entry 1.
    if (colour < 0) break;  // no colour to serve: the slot keeps what it has
    engine::Vec3 at = StartPos_S[s];
    at.y -= static_cast<float>(j) * CapDistance.y;
    board::create_cap(*AllSlot[s], at, colour, TotalMaterial);
    board::hide(board::child(AllSlotLayout[s], 1));
    board::hide(board::child(AllSlotLayout[s], 2));
    board::set_tappable(AllSlot[s], true);
  }
}

}  // namespace sorting
