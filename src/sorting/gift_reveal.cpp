#include "sorting/gift_reveal.h"

#include <algorithm>

#include "core/keys.h"
#include "engine/engine.h"

namespace sorting {

// Each frame, so that the colour the gift adds in the same step as it opens is the one shown.
void GiftReveal::update(float) {
  if (colours <= 0) return;
  int newest = engine().store().get(core::keys::SortingMaterialPref);
  object().visual.colour_index = std::clamp(newest, 0, colours - 1);
}

}  // namespace sorting
