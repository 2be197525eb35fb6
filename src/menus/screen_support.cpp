/*
 * Stateless helpers: pointer, network and banner readiness are checked afresh on every call, and
 * the two banner functions differ only when no banner is ready.
 */
#include "menus/screen_support.h"

#include "ads/mediation_handler.h"
#include "analytics/firebase_handler.h"
#include "engine/engine.h"

namespace menus {

bool Online(const engine::Engine& engine) {
  // Any state but `None` counts: a reported connection, not proof that a server answers.
  return engine.network().reachability() != engine::Reachability::None;
}

void ShowTopBanner(const engine::Engine& engine, ads::MediationHandler* mediation) {
  if (!mediation || !Online(engine)) return;
  // Not ready: asked for, and shown once it arrives.
  if (!mediation->IsSmallBannerReady()) mediation->LoadSmallBanner();
  mediation->ShowSmallBanner(ads::BannerPosition::Top);
}

void ShowReadyTopBanner(const engine::Engine& engine, ads::MediationHandler* mediation) {
  if (mediation && Online(engine) && mediation->IsSmallBannerReady())
    mediation->ShowSmallBanner(ads::BannerPosition::Top);
}

void SendEvent(const std::string& event) {
  // `instance` is read at each call; an event sent while it is null is dropped, not queued.
  if (auto* fh = analytics::FirebaseHandler::instance) fh->LogEvent(event);
}

}  // namespace menus
