#pragma once
// What the ads are doing, as one JSON object for the console's `state` and for debugging: per
// format the current tier, status and which tiers hold a loaded ad; what full-screen ad is on
// screen; which banners are shown where.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace ads {

// Empty fields where there is no ad manager or no ads SDK.
nlohmann::json AdsReport(engine::Engine& engine);

}  // namespace ads
