/*
 * Passes a slot's tap to the manager, if one is set.
 */
#include "matching/slot_holder.h"

#include "matching/manager.h"

namespace matching {

void MatchingSlotHolder::on_tap() {
  if (manager) manager->OnCLickBottle(GridIndex);
}

}  // namespace matching
