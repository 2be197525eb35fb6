/*
 * Brings the stored unlock count into range whenever the panel is enabled, then switches the
 * entries it covers to their unlocked look.
 */
#include "menus/cap_collection.h"

#include <algorithm>

#include "core/keys.h"
#include "engine/engine.h"
#include "menus/main_menu_handler.h"

namespace menus {

CapCollection::CapCollection() {
  expose("CapUnlockCheck", [this] { CapUnlockCheck(); });
  expose("CollectionBack", [this] { CollectionBack(); });
}

void CapCollection::on_enable() {
  auto& store = engine().store();
  // A stored 30 becomes 23, and 0 becomes 1, so a new player finds entries 0 and 1 open.
  if (store.get(core::keys::CapUnlock) > kMaxCapUnlock - 1)
    store.set(core::keys::CapUnlock, kMaxCapUnlock);
  if (store.get(core::keys::CapUnlock) == 0) store.set(core::keys::CapUnlock, 1);
  CapUnlockCheck();
}

void CapCollection::CapUnlockCheck() {
  const int unlocked = engine().store().get(core::keys::CapUnlock);
  // The count is an inclusive index: 3 opens entries 0 to 3. An empty list gives -1 and the loop
  // does nothing.
  const int last = std::min(unlocked, static_cast<int>(CapCollect.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    engine::Object* entry = CapCollect[i];
    if (!entry) continue;
    if (auto* locked = entry->child(kLockedLook)) locked->set_active(false);
    if (auto* open = entry->child(kUnlockedLook)) open->set_active(true);
  }
}

void CapCollection::CollectionBack() {
  if (auto* menu = MainMenuHandler::ins) menu->MenuOpen();
}

}  // namespace menus
