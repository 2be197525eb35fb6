#include "sorting/bomb_damage.h"

#include "sorting/sorting_manager.h"

namespace sorting {

// In the order bomb, dino, panda, penguin: each armed power-up takes this slot and is disarmed.
void SortingBombDamage::on_tap() {
  auto* manager = SortingManager::ins;
  // An empty slot has nothing to clear: the power-up stays armed for one that has.
  if (!manager || manager->Covered() || manager->CapCount(locknumber) == 0) return;
  for (int h = 0; h < kPowerUpCount; ++h) {
    bool& armed = SortingManager::ArmedFlag(h);
    if (!armed) continue;
    manager->SlotSelect(h, locknumber);
    armed = false;
  }
}

}  // namespace sorting
