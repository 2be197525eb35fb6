/*
 * Polls reachability on enable and each update, so no network-change event is needed.
 */
#include "placements/online_offer.h"

#include "engine/widgets.h"
#include "placements/online.h"

namespace placements {

bool OnlineOffer::live() const {
  return Online(engine());
}

void OnlineOffer::follow() {
  if (auto* b = object().get<engine::Button>()) b->interactable = live();
}

}  // namespace placements
