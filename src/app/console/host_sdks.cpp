// The SDK stand-ins the game runs on, one line each. Add yours here; tests/support/test_game.cpp
// is the in-memory counterpart.
#include "app/console/game_host.h"
#include "scenes/scene_list.h"
#include "sdk/ads/consent/consent_module.h"

namespace app {

void provide_sdks(GameHost& host) {
  auto& queue = host.engine().main_queue();
  scenes::configure_consent(host.own_sdk(std::make_shared<sdk::ads::ConsentModule>(queue)),
                            host.data_dir());
}

}  // namespace app
