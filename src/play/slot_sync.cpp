#include "play/slot_sync.h"

#include <algorithm>
#include <vector>

#include "engine/animation.h"
#include "play/cap_stack.h"

namespace play {

void sync_slot(engine::Object& slot, std::span<const int> caps, const CapLayout& layout,
               const board::ColourTable& table) {
  std::vector<engine::Object*> shown;
  std::vector<int> colours;
  for (int k = 0; k < board::cap_count(slot); ++k) {
    shown.push_back(board::cap_at(slot, k));
    colours.push_back(board::cap_colour(slot, k));
  }
  // The fewest caps gone from the top that leave the rest as the model's stack begins.
  std::size_t gone = 0;
  while (gone < colours.size()) {
    const std::size_t stay = colours.size() - gone;
    if (stay <= caps.size() && std::equal(colours.begin() + static_cast<std::ptrdiff_t>(gone),
                                          colours.end(), caps.begin()))
      break;
    ++gone;
  }
  for (std::size_t k = 0; k < gone; ++k) board::remove_cap(*shown[k]);
  const std::size_t kept = colours.size() - gone;
  engine::Vec3 at = layout.start;
  if (layout.below_stack) at.y -= static_cast<float>(kept) * layout.spacing;
  for (std::size_t k = kept; k < caps.size(); ++k) {
    // Caps carry an animator for the lift-off of a move.
    board::create_cap(slot, at, caps[k], table).add<engine::Animator>();
    at.y -= layout.spacing;
  }
}

}  // namespace play
