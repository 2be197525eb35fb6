/*
 * Carries the model's decisions over to the slot objects and reads slots back into the model.
 * Stack position k links the two sides: it is the index in Slot::caps, in the cap children and in
 * the saved positions alike. Missing slots and caps are passed over.
 */
#include "board/scene_mirror.h"

#include "board/cap_stack.h"

namespace board {

namespace {
// Flight speeds of lifted caps 0..3, in world units per second.
constexpr std::array<float, 4> kFlightSpeed = {20, 15, 10, 5};
constexpr int kRowPictures = 4;

// Walks upwards from 0 because a removed cap keeps its position until the frame ends; if the stack
// closed up at once, every second cap would be skipped.
void remove_top(engine::Object* slot, int n) {
  if (!slot) return;
  for (int k = 0; k < n; ++k)
    if (auto* cap = cap_at(*slot, k)) remove_cap(*cap);
}
}  // namespace

Slot read_slot(const engine::Object* slot, bool open) {
  Slot s;
  s.open = open;
  if (!slot) return s;
  // Caps removed earlier in the same frame are still counted, so a read right after mirror_match
  // returns the old stack.
  int n = cap_count(*slot);
  for (int k = 0; k < n; ++k) s.caps.push_back(cap_colour(*slot, k));
  return s;
}

void mirror_match(engine::Object* source, engine::Object* target, const Match& m) {
  if (!m.applies()) return;
  remove_top(target, m.removed);
  remove_top(source, m.lifted);
}

void put_back_caps(engine::Object* slot, int lifted, const std::array<engine::Vec3, 4>& where) {
  if (!slot) return;
  for (int k = 0; k < lifted && k < static_cast<int>(where.size()); ++k)
    if (auto* cap = cap_at(*slot, k)) cap->set_position(where[static_cast<std::size_t>(k)]);
}

// Has to be called each frame, as it moves the caps by one step only. With dt = 0.02 the steps of
// caps 0 to 3 are 0.4, 0.3, 0.2 and 0.1 units. An empty target gives no goal, and the caps stay
// where they are.
void fly_lifted(engine::Object* source, const engine::Object* target, int lifted, float dt) {
  if (!source || !target) return;
  const engine::Object* goal = cap_at(*target, 0);
  if (!goal) return;
  for (int k = 0; k < lifted && k < static_cast<int>(kFlightSpeed.size()); ++k)
    if (auto* cap = cap_at(*source, k))
      cap->set_position(engine::move_towards(cap->position(), goal->position(),
                                             dt * kFlightSpeed[static_cast<std::size_t>(k)]));
}

std::vector<engine::Object*> mirror_refill(engine::Object& slot, std::span<const int> colours,
                                           engine::Vec3 top, float spacing,
                                           const ColourTable& table) {
  std::vector<engine::Object*> made;
  engine::Vec3 at = top;
  for (int colour : colours) {
    // Heights count down from `top`, not from the caps already there: top.y = 1 and spacing 0.2
    // give 1, 0.8 and 0.6.
    made.push_back(&create_cap(slot, at, colour, table));
    at.y -= spacing;
  }
  return made;
}

void show_collected_run(engine::Object* row, int m, int colour, const ColourTable& table) {
  if (!row) return;
  for (int p = 0; p < kRowPictures; ++p) {
    engine::Object* pic = row->child(static_cast<std::size_t>(p));
    if (!pic) continue;
    if (p < m) {
      // The index is written even when the table has no such colour; the drawn colour then keeps
      // its earlier value.
      pic->visual.colour_index = colour;
      if (table.valid(colour)) pic->visual.colour = table.at(colour).rgb;
    }
    pic->set_active(p < m);
  }
}

}  // namespace board
