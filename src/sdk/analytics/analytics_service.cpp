/*
 * Ties the SDK and the engine together through bare pointers and references, so neither side keeps
 * the other alive.
 */
#include "sdk/analytics/analytics_service.h"

#include "engine/engine.h"

namespace sdk::analytics {

void install(engine::Engine& engine, Analytics& sdk) {
  sdk.set_clock(&engine.clock());
  sdk.set_log([&engine](std::string_view line) { engine.log(line); });
  engine.provide(&sdk);
}

Analytics* find(const engine::Engine& engine) {
  return engine.service<Analytics>();
}

}  // namespace sdk::analytics
