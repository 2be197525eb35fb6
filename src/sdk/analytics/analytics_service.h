#pragma once
// How the game's analytics components reach the host's analytics SDK: the host provides it to
// the engine once, and components look it up by type through the engine.
//
//   sdk::analytics::Analytics analytics({data_dir});   // owned by the host, after the engine
//   sdk::analytics::install(engine, analytics);
//   ...
//   if (auto* a = sdk::analytics::find(engine)) a->LogEvent("MainMenu_");
#include "sdk/analytics/analytics.h"

namespace engine {
class Engine;
}

namespace sdk::analytics {

// Provides the SDK to the engine and gives it the engine's clock and log (its refusals are
// logged on the thread that logs the event: the game logs on the main thread only).
void install(engine::Engine& engine, Analytics& sdk);
// The installed SDK, or null when the host installed none.
Analytics* find(const engine::Engine& engine);

}  // namespace sdk::analytics
