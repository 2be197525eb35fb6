#pragma once
// The menu's sound player: button clicks, silent while the settings' sound toggle is off.
namespace engine {
class AudioSource;
}

namespace menus {

void PlayClick(engine::AudioSource* player);

}  // namespace menus
