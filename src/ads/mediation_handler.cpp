/*
 * Supplies the facade's enum names, status reset and look-up. The name tables are indexed by
 * enumerator value, so their order must follow the enums.
 */
#include "ads/mediation_handler.h"

#include "engine/engine.h"

namespace ads {

const char* to_string(AdLoadingStatus s) {
  static const char* const names[] = {"NotLoaded", "Loading", "Loaded", "NoInventory"};
  return names[static_cast<int>(s)];
}

const char* to_string(BannerPosition p) {
  static const char* const names[] = {"Top", "Bottom", "TopLeft", "BottomLeft"};
  return names[static_cast<int>(p)];
}

void MediationHandler::ResetStatuses() {
  for (auto* s :
       {&iAdStatus, &smallBannerStatus, &smallAdaptiveBannerStatus, &smallSmartBannerStatus,
        &mediumBannerStatus, &vAdStatus, &rAdStatus, &riAdStatus})
    *s = AdLoadingStatus::NotLoaded;
}

MediationHandler* FindMediation(engine::Engine& engine) {
  MediationHandler* found = nullptr;
  // The walk cannot stop early, so `found` guards the first match; with two facades the later one
  // is ignored.
  engine.for_each_component([&](engine::Component& c) {
    if (!found)
      if (auto* m = dynamic_cast<MediationHandler*>(&c)) found = m;
  });
  return found;
}

}  // namespace ads
