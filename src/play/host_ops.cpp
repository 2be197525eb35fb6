/*
 * Wraps single reads and writes on scene objects so that callers need no checks of their own. A
 * null object, or one without the component asked for, turns a setter into a no-op and makes a
 * reader answer false, null or an empty string. The functions keep no state, so they need no order
 * of calls.
 */
#include "play/host_ops.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/widgets.h"

namespace board {

void show(engine::Object* o) {
  set_shown(o, true);
}
void hide(engine::Object* o) {
  set_shown(o, false);
}
void set_shown(engine::Object* o, bool on) {
  if (o) o->set_active(on);
}
bool shown(const engine::Object* o) {
  return o && o->active_self();
}

engine::Object* child(const engine::Object* o, int i) {
  // The sign is checked before the cast, since -1 as a size_t would become a huge index.
  return o && i >= 0 ? o->child(static_cast<std::size_t>(i)) : nullptr;
}

void set_text(engine::Object* label, std::string text) {
  if (!label) return;
  if (auto* l = label->get<engine::Label>()) l->text = std::move(text);
}

// An empty answer may mean no label object, no Label component or a label with empty text.
std::string text_of(const engine::Object* label) {
  if (!label) return {};
  auto* l = label->get<engine::Label>();
  return l ? l->text : std::string{};
}

void set_fill(engine::Object* bar, float fill) {
  if (!bar) return;
  if (auto* b = bar->get<engine::ProgressBar>()) b->set_fill(fill);
}

void set_tappable(engine::Object* o, bool on) {
  if (!o) return;
  if (auto* t = o->get<engine::TapTarget>()) t->enabled = on;
}

bool tappable(const engine::Object* o) {
  if (!o) return false;
  auto* t = o->get<engine::TapTarget>();
  return t && t->enabled;
}

void set_usable(engine::Object* button, bool on) {
  if (!button) return;
  if (auto* b = button->get<engine::Button>()) b->interactable = on;
}

bool usable(const engine::Object* button) {
  if (!button) return false;
  auto* b = button->get<engine::Button>();
  return b && b->interactable;
}

void move_to_anchor(engine::Object* o, const engine::Object* anchor) {
  if (!o || !anchor) return;
  // Position and rotation are copied once; the object does not follow an anchor that moves later.
  o->set_position(anchor->position());
  o->rotation = anchor->rotation;
}

void play_animation(engine::Object* o, std::string name) {
  if (!o) return;
  if (auto* a = o->get<engine::Animator>()) a->play(std::move(name));
}

void play_sound(engine::Object* o, std::string_view clip) {
  if (!o) return;
  auto* s = o->get<engine::AudioSource>();
  if (!s) return;
  // The default empty `clip` selects the source's own sound.
  if (clip.empty())
    s->play();
  else
    s->play_one_shot(std::string(clip));
}

}  // namespace board
