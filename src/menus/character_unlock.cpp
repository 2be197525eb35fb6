/*
 * On being enabled, shows the collected mark of each wired character whose key is exactly 1; it
 * hides none.
 */
#include "menus/character_unlock.h"

#include "engine/engine.h"

namespace menus {

void CharacterUnlock::on_enable() {
  auto& store = engine().store();
  for (std::size_t i = 0; i < kCharacters; ++i) {
    if (store.get(kCharacterKeys[i]) != 1 || !AnimalCollectGame[i]) continue;
    if (auto* mark = AnimalCollectGame[i]->child(kCollectedMark)) mark->set_active(true);
  }
}

}  // namespace menus
