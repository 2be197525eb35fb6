/*
 * Shows on the slot objects what the model has already decided, without changing a stack. Caps are
 * looked up by stack position from the top, so one index picks both the cap and its saved place or
 * flight speed. Missing objects are skipped.
 */
#include "play/cap_moves.h"

#include "engine/object.h"
#include "play/cap_stack.h"

namespace play {

namespace {
// Flight speeds of lifted caps 0..3, in world units per second.
constexpr std::array<float, 4> kFlightSpeed = {20, 15, 10, 5};
constexpr int kRowPictures = 4;
}  // namespace

void put_back_caps(engine::Object* slot, int lifted, const std::array<engine::Vec3, 4>& where) {
  if (!slot) return;
  for (int k = 0; k < lifted && k < static_cast<int>(where.size()); ++k)
    if (auto* cap = board::cap_at(*slot, k)) cap->set_position(where[static_cast<std::size_t>(k)]);
}

void fly_lifted(engine::Object* source, const engine::Object* target, int lifted, float dt) {
  if (!source || !target) return;
  // An empty target has no top cap to aim at, so the run stays where it is.
  const engine::Object* goal = board::cap_at(*target, 0);
  if (!goal) return;
  // With dt = 0.02 the step is 0.4 units for cap 0 and 0.1 for cap 3.
  for (int k = 0; k < lifted && k < static_cast<int>(kFlightSpeed.size()); ++k)
    if (auto* cap = board::cap_at(*source, k))
      cap->set_position(engine::move_towards(cap->position(), goal->position(),
                                             dt * kFlightSpeed[static_cast<std::size_t>(k)]));
}

void show_collected_run(engine::Object* row, int m, int colour, const board::ColourTable& table) {
  if (!row) return;
  for (int p = 0; p < kRowPictures; ++p) {
    engine::Object* pic = row->child(static_cast<std::size_t>(p));
    if (!pic) continue;
    if (p < m) {
      pic->visual.colour_index = colour;
      if (table.valid(colour)) pic->visual.colour = table.at(colour).rgb;
    }
    // With m = 2, pictures 0 and 1 show and 2 and 3 hide; m = 0 hides the row.
    pic->set_active(p < m);
  }
}

}  // namespace play
