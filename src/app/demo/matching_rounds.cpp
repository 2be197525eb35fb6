// The endless mode: not playable yet on this build.
#include "app/demo/demo_player.h"

namespace app::demo {

void DemoPlayer::play_matching(int) {
  throw DemoFailure("the endless mode cannot be played by the demo yet");
}

}  // namespace app::demo
