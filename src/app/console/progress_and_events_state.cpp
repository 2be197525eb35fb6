// `state` fields of the progress store and the analytics events:
//   "keys"    every key of the game by its stored name (0 when never written), plus any other
//             key found in the store
//   "events"  the names of the analytics events sent since the last `state`, oldest first
#include "app/console/console_extensions.h"
#include "core/keys.h"
#include "sdk/analytics/analytics_service.h"

#include <nlohmann/json.hpp>

namespace app::console {

void register_progress_and_events_state() {
  register_state_section("keys", [](engine::Engine& e) {
    nlohmann::json keys = nlohmann::json::object();
    for (std::string_view k : core::keys::All) keys[std::string(k)] = e.store().get(k);
    for (const auto& [key, value] : e.store().entries()) keys[key] = value;
    return keys;
  });
  register_state_section("events", [](engine::Engine& e) {
    nlohmann::json names = nlohmann::json::array();
    if (auto* a = sdk::analytics::find(e))
      for (auto& n : a->take_new_event_names()) names.push_back(std::move(n));
    return names;
  });
}

}  // namespace app::console
