/*
 * Turns a tap on a closed slot's button into an unlock request to the current sorting manager.
 */
#include "sorting/grid_unlock.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "sorting/sorting_manager.h"

namespace sorting {

SortingGridUnlock::SortingGridUnlock() {
  expose("ClickUnlock", [this](int n) { ClickUnlock(n); });
}

void SortingGridUnlock::on_enable() {
  publish();
  coin = engine().store().get(core::keys::Coin);
  match = engine().store().get(core::keys::MatchCap);
}

void SortingGridUnlock::ClickUnlock(int number) {
  // The balance read on enable may be out of date by now, and UnlockSlot is handed this copy.
  coin = engine().store().get(core::keys::Coin);
  match = engine().store().get(core::keys::MatchCap);
  if (auto* manager = SortingManager::ins; manager && !manager->Covered())
    manager->UnlockSlot(number, coin);
}

}  // namespace sorting
