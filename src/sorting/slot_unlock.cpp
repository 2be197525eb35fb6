// Buying a closed slot open with coins. The four tutorial slots build their level's board once
// bought; slots 6 to 10 fill every empty open slot with random caps.
#include <algorithm>

#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "play/host_ops.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"
#include "sorting/unlock_table.h"

namespace sorting {

int SortingManager::PriceToOpen(int number) const {
  const UnlockRow* row = unlock_row(number);
  if (!row || row->needs >= static_cast<int>(UnlockPrice.size())) return 0;
  return UnlockPrice[static_cast<std::size_t>(row->needs)];
}

int SortingManager::PriceCharged(int number) const {
  const UnlockRow* row = unlock_row(number);
  if (!row || row->takes >= static_cast<int>(UnlockPrice.size())) return 0;
  return UnlockPrice[static_cast<std::size_t>(row->takes)];
}

// A tutorial's coins come with the sale of its slot in its level, so they are paid once, and
// they count towards the coins the padlock asks to be held: entering the level again pays
// nothing.
int SortingManager::SaleGrant(int number) const {
  const int seller = level_selling(number);
  if (seller < 0 || seller != LevelIndex) return 0;
  return std::max(0, start_arg(level_row(seller), StartAction::AddCoins));
}

// What owning a slot means, whether it was bought or granted by a skipped tutorial: its key,
// and for the tutorial slots 0, 3 and 4 the colour their level brings.
void SortingManager::GrantSlot(int number) {
  const UnlockRow* row = unlock_row(number);
  if (!row) return;
  SetKey(core::keys::SlotSortingIndex[number], 1);
  play_.open(number);
  if (row->colour_limit != kNoLimit) {
    int pref = Key(core::keys::SortingMaterialPref);
    if (pref <= row->colour_limit) {
      engine().log("Increase Material Pref" + std::to_string(pref));
      core::ChangeCounter(engine().store(), core::keys::SortingMaterialPref, 1);
    }
  }
}

void SortingManager::UnlockSlot(int number, int coin) {
  const UnlockRow* row = unlock_row(number);
  // A slot the player owns is never sold again.
  if (!row || SlotOpen(number)) return;
  // While a tutorial waits for its own slot, no other padlock sells: its board comes only with
  // that slot, so another would leave the board empty.
  const int taught =
      valid_level(LevelIndex) ? start_arg(level_row(LevelIndex), StartAction::UnlockButton) : -1;
  if (!board_built && taught >= 0 && taught != number && !SlotOpen(taught)) return;
  auto price = [this](int entry) {
    return entry < static_cast<int>(UnlockPrice.size()) ? UnlockPrice[entry] : 0;
  };
  if (core::AddClamped(coin, SaleGrant(number)) < price(row->needs)) {
    board::show(notcash);
    return;
  }
  // The charge and the tutorial's coins in one step, so neither end of the balance clips them.
  core::ChangeCounter(engine().store(), core::keys::Coin, SaleGrant(number) - price(row->takes),
                      core::Floor::Zero);
  Scoring();
  GrantSlot(number);
  HideTutorial(row->tutorial);
  for (int s : row->enable) board::set_tappable(Slot[s], true);
  for (int c = 1; c <= 3; ++c) board::hide(board::child(SlotLayout[number], c));
  board::set_tappable(board::child(SlotLayout[number], 2), false);
  // Bought before the level's board is up (a gift still closed, a power-up unused), the slot
  // gets its caps with that board, from the colours the level brings.
  if (row->builder == kGridFill && board_built) GridFill();
  board::move_to_anchor(ItemBronkenParticle, SlotUpPos[number]);
  board::show(ItemBronkenParticle);
  if (row->builder != kGridFill) Level(row->builder);
  // Bought while a power-up waits for its slot: the new caps are one more target, not a run to
  // lift from under the armed power-up (the blast gives every slot its taps back).
  bool armed = false;
  for (int h = 0; h < kPowerUpCount; ++h) armed = armed || ArmedFlag(h);
  if (armed) {
    slotcheckfalse();
    slotlayoutcheck();
    PointAtSlotToClear();
  }
  CheckDeadBoard();
}

}  // namespace sorting
