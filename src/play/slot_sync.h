#pragma once
// The one sync from the board model to a slot object: the caps the model no longer holds leave
// the top of the stack, the ones it added are created below. The model changes a stack only at
// its top (a lift, a match, a power-up) or at its bottom (a refill, a builder), one rule at a time,
// so the caps that stay keep their objects and their places.
#include <span>

#include "engine/math.h"
#include "engine/object.h"
#include "play/colour_table.h"

namespace play {

struct CapLayout {
  engine::Vec3 start;  // the top cap of a filled slot
  float spacing = 0;   // each next cap this much lower
  // New caps continue below the stack's caps; otherwise they start at `start`.
  bool below_stack = false;
};

void sync_slot(engine::Object& slot, std::span<const int> caps, const CapLayout& layout,
               const board::ColourTable& table);

}  // namespace play
