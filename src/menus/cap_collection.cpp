#include "menus/cap_collection.h"

#include <algorithm>

#include "core/keys.h"
#include "engine/engine.h"
#include "matching/colours_in_play.h"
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

// What shows is what the player meets on the open world's boards: counted by "CapUnlock", which
// starts one short of the three starting colours (and further short when a cap was won before the
// collection was first opened), the newest colour was always missing. "CapUnlock" is still kept
// in range for whoever reads it.
void CapCollection::CapUnlockCheck() {
  const int in_play = matching::ColoursInPlay(engine().store().get(core::keys::MaterialPref));
  const int shown =
      in_play == matching::kEveryColour ? static_cast<int>(CapCollect.size()) : in_play;
  const int last = std::min(shown, static_cast<int>(CapCollect.size())) - 1;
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
