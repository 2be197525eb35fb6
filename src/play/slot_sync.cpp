#include "play/slot_sync.h"

#include "engine/animation.h"
#include "play/cap_stack.h"

namespace play {

namespace {

int colour_of(const engine::Object& cap) {
  const auto* c = cap.get<board::Cap>();
  return c ? c->colour : -1;
}

// Whether the slot's caps from stack position `from` on are exactly how the model's stack begins.
// Read straight off the slot's children: the sync runs for every slot after every match, and
// copying the stack out first cost two vectors a slot.
bool rest_begins_stack(const engine::Object& slot, int from, std::span<const int> caps) {
  std::size_t j = 0;
  int k = 0;
  for (const engine::Object* cap : slot.children()) {
    if (cap->destroying() || k++ < from) continue;
    if (j >= caps.size() || colour_of(*cap) != caps[j]) return false;
    ++j;
  }
  return true;
}

}  // namespace

void sync_slot(engine::Object& slot, std::span<const int> caps, const CapLayout& layout,
               const board::ColourTable& table) {
  const int shown = board::cap_count(slot);
  // The fewest caps gone from the top that leave the rest as the model's stack begins.
  int gone = 0;
  while (gone < shown && !rest_begins_stack(slot, gone, caps)) ++gone;
  // A removed cap drops out of every reading at once, so the top is always the next to go.
  for (int k = 0; k < gone; ++k)
    if (engine::Object* top = board::cap_at(slot, 0)) board::remove_cap(*top);
  const std::size_t kept = static_cast<std::size_t>(shown - gone);
  engine::Vec3 at = layout.start;
  if (layout.below_stack) at.y -= static_cast<float>(kept) * layout.spacing;
  for (std::size_t k = kept; k < caps.size(); ++k) {
    // Caps carry an animator for the lift-off of a move (a reused cap has it already).
    engine::Object& cap = board::create_cap(slot, at, caps[k], table);
    if (!cap.get<engine::Animator>()) cap.add<engine::Animator>();
    at.y -= layout.spacing;
  }
}

}  // namespace play
