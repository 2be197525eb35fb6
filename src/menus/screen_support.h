#pragma once
// What every menu screen does around its own logic: the small banner when it appears, and its
// analytics events. A missing facade, a missing sender or no network simply skips the step.
#include <string>

namespace ads {
class MediationHandler;
}
namespace engine {
class Engine;
}

namespace menus {

// The device reports a network connection.
bool Online(const engine::Engine& engine);

// Shows the small banner at the top when one is ready, otherwise asks for one.
void ShowTopBanner(const engine::Engine& engine, ads::MediationHandler* mediation);

// Shows the small banner at the top if one is ready, and asks for nothing: for a screen the
// player comes back to, whose banner a panel that covered it has hidden.
void ShowReadyTopBanner(const engine::Engine& engine, ads::MediationHandler* mediation);

// Sends `event` through the analytics sender when there is one.
void SendEvent(const std::string& event);

}  // namespace menus
