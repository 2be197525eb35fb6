#pragma once
// Whether the device reports any network connection. No request is made: placements only ask
// the platform, as the real game does before each ad call.
#include "engine/engine.h"

namespace placements {

inline bool Online(const engine::Engine& eng) {
  return eng.network().reachability() != engine::Reachability::None;
}

}  // namespace placements
