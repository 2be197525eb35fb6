// Buying closed slots open with coins, and the prompt that points at a slot the player can
// just afford.
#include <algorithm>

#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr int kLockCovers = 3;
}

bool Manager::BuySlot(int number) {
  if (number < kFirstLocked || number >= kSlots) return false;
  const int k = number - kFirstLocked;
  if (k >= static_cast<int>(UnlockPrice.size())) return false;
  // Slots open in order, once: a second purchase would take coins for nothing, and a gap would
  // leave "GridLayout" naming a closed slot.
  if (SlotOpen(number)) {
    Log("Slot " + std::to_string(number) + " is already open");
    return false;
  }
  if (!SlotOpen(number - 1)) {
    Log("Slot " + std::to_string(number) + " opens after slot " + std::to_string(number - 1));
    Flash(notnext);
    return false;
  }
  if (key(k::Coin) < UnlockPrice[k]) {
    Flash(notcash);
    return false;
  }
  core::ChangeCounter(engine().store(), k::Coin, -UnlockPrice[k], core::Floor::Zero);
  Scoring();
  set_key(k::SlotIndex[number], 1);
  play_.open(number);
  core::ChangeCounter(engine().store(), k::GridLayout, 1);
  Show(TutorialPanel, false);
  Show(TutorialArrow[k], false);
  Show(TutorialImage[k], false);
  prompt_holds_ = 0;
  for (int s = 0; s <= number; ++s) SetTapEnabled(s, true);
  if (SlotLayout[number])
    for (int c = 0; c < kLockCovers; ++c) Show(SlotLayout[number]->child(c), false);
  GridFill();
  if (ItemBronkenParticle && SlotUpPos[number]) {
    ItemBronkenParticle->set_position(SlotUpPos[number]->position());
    ItemBronkenParticle->rotation = SlotUpPos[number]->rotation;
    ItemBronkenParticle->set_active(true);
  }
  return true;
}

void Manager::TutorialStep(int k) {
  if (k < 0 || k >= kLockedSlots || k >= static_cast<int>(UnlockPrice.size())) return;
  const int s = k + kFirstLocked;
  if (key(k::SlotIndex[s]) != 0) return;
  if (key(k::Coin) != UnlockPrice[k]) return;
  // Only the next slot in line can be bought, so only it is pointed at.
  if (!SlotOpen(s - 1)) return;
  Show(TutorialPanel, true);
  Show(TutorialArrow[k], true);
  Show(TutorialImage[k], true);
  prompt_holds_ = std::max(prompt_holds_, s);
  for (int i = 0; i < s; ++i) SetTapEnabled(i, false);
}

}  // namespace matching
