#pragma once
// The caps' moves that show what the board model decided: lifted caps flying or going back, the
// collected run shown. A slot object's children are its caps, top first.
#include <array>

#include "engine/math.h"
#include "engine/object.h"
#include "play/colour_table.h"

namespace play {

// Puts the top `lifted` caps of the slot back where they stood before the lift.
void put_back_caps(engine::Object* slot, int lifted, const std::array<engine::Vec3, 4>& where);
// One frame of the lifted caps' flight from `source` towards the top cap of `target`; the top
// cap leads and each one below flies slower.
void fly_lifted(engine::Object* source, const engine::Object* target, int lifted, float dt);
// The collection display's row for a match: pictures 0..m-1 in the run's colour, the rest hidden.
void show_collected_run(engine::Object* row, int m, int colour, const board::ColourTable& table);

}  // namespace play
