#pragma once
// The small scene operations the play logic asks of its host, null-safe so that a scene
// missing a decoration plays on: show or hide, labels, bars, pictures, tap targets, buttons,
// anchors, animations and sounds.
#include <string>
#include <string_view>

#include "engine/object.h"

namespace board {

void show(engine::Object* o);
void hide(engine::Object* o);
void set_shown(engine::Object* o, bool on);
bool shown(const engine::Object* o);
// Child `i` of `o`, or null.
engine::Object* child(const engine::Object* o, int i);

void set_text(engine::Object* label, std::string text);
std::string text_of(const engine::Object* label);
void set_fill(engine::Object* bar, float fill);

// A slot's or a button's tap target (the TapTarget of the object).
void set_tappable(engine::Object* o, bool on);
bool tappable(const engine::Object* o);
// Whether a button accepts presses.
void set_usable(engine::Object* button, bool on);
bool usable(const engine::Object* button);

// Moves an object to an anchor's world position and rotation.
void move_to_anchor(engine::Object* o, const engine::Object* anchor);

void play_animation(engine::Object* o, std::string name);
// Plays the clip of the object's audio source, or `clip` through it when given.
void play_sound(engine::Object* o, std::string_view clip = {});

}  // namespace board
