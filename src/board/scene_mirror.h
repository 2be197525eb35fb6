#pragma once
// Between the board model and a mode's slot objects: reading a slot into the model, and moving
// caps so that the scene mirrors what the model decided (lifted caps flying, a match's runs
// removed, a refill's caps created, the collected run shown). A slot object's children are its
// caps, top first; a cap removed this frame still counts until the frame ends.
#include <array>
#include <span>
#include <vector>

#include "board/board_model.h"
#include "board/colour_table.h"
#include "engine/math.h"
#include "engine/object.h"

namespace board {

// The slot's caps as the model sees them; a missing object reads as an empty slot.
Slot read_slot(const engine::Object* slot, bool open);
// Removes the caps of a match: the target's top run and the lifted run of the source.
void mirror_match(engine::Object* source, engine::Object* target, const Match& m);
// Puts the top `lifted` caps of the slot back where they stood before the lift.
void put_back_caps(engine::Object* slot, int lifted, const std::array<engine::Vec3, 4>& where);
// One frame of the lifted caps' flight from `source` towards the top cap of `target`; the top
// cap leads and each one below flies slower.
void fly_lifted(engine::Object* source, const engine::Object* target, int lifted, float dt);
// Creates the caps a refill adds, below the slot's caps, the first at `top` and each next one
// `spacing` lower. Answers the caps created, in order.
std::vector<engine::Object*> mirror_refill(engine::Object& slot, std::span<const int> colours,
                                           engine::Vec3 top, float spacing,
                                           const ColourTable& table);
// The collection display's row for a match: pictures 0..m-1 in the run's colour, the rest hidden.
void show_collected_run(engine::Object* row, int m, int colour, const ColourTable& table);

}  // namespace board
