/*
 * Sells a closed slot through the published Manager and follows a successful purchase with a
 * delayed ad break. Enabling the object turns its tap target off when the slot is already open, so
 * a slot bought earlier is not offered again.
 */
#include "matching/grid_unlock.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "matching/manager.h"

namespace matching {

namespace {
constexpr float kAdBreakDelay = 1.0f;  // seconds from a purchase to the ad break
}

GridUnlock::GridUnlock() {
  expose("ClickUnlock", [this](int n) { ClickUnlock(n); });
  expose("AdShow", [this] { AdShow(); });
}

void GridUnlock::on_enable() {
  publish();
  coin = engine().store().get(core::keys::Coin);
  match = engine().store().get(core::keys::MatchCap);
  // An open slot's decoration no longer sells it.
  if (locknumber >= 0 && locknumber < kSlots &&
      engine().store().get(core::keys::SlotIndex[locknumber]) == 1)
    disable_target();
}

void GridUnlock::disable_target() {
  if (auto* t = object().get<engine::TapTarget>()) t->enabled = false;
}

void GridUnlock::ClickUnlock(int number) {
  coin = engine().store().get(core::keys::Coin);
  match = engine().store().get(core::keys::MatchCap);
  Manager* m = Manager::ins;
  // The range check comes before BuySlot, so slots 0 to 3, which are not for sale, never reach it.
  if (!m || number < kFirstLocked || number >= kSlots || m->Covered()) return;
  if (!m->BuySlot(number)) return;
  // ClickUnlock is also exposed with an argument, so the number bought can differ from this
  // decoration's own slot.
  if (number == locknumber) disable_target();
  invoke("AdShow", kAdBreakDelay);
}

void GridUnlock::AdShow() {
  if (Manager::ins) Manager::ins->AdsBreakMatchingOn();
  cancel_invokes();
}

}  // namespace matching
