#pragma once
// The stand-in ads network as the overlay sees it: what its SDK reports on screen, and the
// player's watch and close handed back to it.
#include <memory>

#include "engine/engine.h"
#include "view/ads_screen.h"

namespace view {

// The ads screen of the SDK the host provided to `engine`, or null when there is none.
std::unique_ptr<AdsScreen> network_ads(engine::Engine& engine);

}  // namespace view
