#pragma once
// The board's host operations on a slot's cap stack. A slot object's children are its caps in
// stack order: the first is the top cap (stack position 0), new caps go below. A removed cap
// leaves the scene at the end of the frame; every reading here leaves it out at once, as the
// board model does, so that no reading of a slot sees a cap the model has already taken away.
#include "engine/component.h"
#include "engine/object.h"
#include "play/colour_table.h"

namespace board {

// Cap size in world units; the front end draws caps as discs of this diameter.
inline constexpr float kCapSize = 0.9f;

// A cap's colour, as an index into the full colour table.
class Cap : public engine::Component {
 public:
  std::string_view type_name() const override { return "Cap"; }
  bool reusable() const override { return true; }
  int colour = -1;
};

// Creates a cap under `slot` at a world position with colour `colour_index` of `table`: one the
// board removed earlier when there is one waiting, else a new one.
engine::Object& create_cap(engine::Object& slot, engine::Vec3 position, int colour_index,
                           const ColourTable& table);
// Caps in the stack.
int cap_count(const engine::Object& slot);
// The cap object at stack position k, or null when k is out of range.
engine::Object* cap_at(const engine::Object& slot, int k);
// Colour of the cap at stack position k; -1 when there is none.
int cap_colour(const engine::Object& slot, int k);
// Takes the cap off the board at the end of the frame, kept for the next create_cap.
void remove_cap(engine::Object& cap);

}  // namespace board
