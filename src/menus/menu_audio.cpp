/*
 * Plays the source's own clip once, unless the source is null, inactive or muted.
 */
#include "menus/menu_audio.h"

#include "engine/audio.h"

namespace menus {

void PlayClick(engine::AudioSource* player) {
  if (player && player->active() && !player->mute) player->play_one_shot(player->clip);
}

}  // namespace menus
