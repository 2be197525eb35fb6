#include "play/cap_stack.h"

#include "engine/scene.h"

namespace board {

namespace {
constexpr std::string_view kCapName = "Cap";
}  // namespace

engine::Object& create_cap(engine::Object& slot, engine::Vec3 position, int colour_index,
                           const ColourTable& table) {
  // A refill follows every match: the caps the match removed come back instead of new ones.
  engine::Object* reused = slot.scene().reuse(kCapName, &slot);
  engine::Object& cap = reused ? *reused : slot.scene().create(std::string(kCapName), &slot);
  cap.set_position(position);
  cap.visual.kind = engine::VisualKind::Cap;
  cap.visual.width = cap.visual.height = kCapSize;
  cap.visual.colour_index = colour_index;
  cap.visual.layer = 2;
  if (table.valid(colour_index)) cap.visual.colour = table.at(colour_index).rgb;
  Cap* c = reused ? cap.get<Cap>() : nullptr;
  if (!c) {
    // Its colour and, in play, the animator of its lift-off: one allocation for both.
    cap.reserve_components(2);
    c = &cap.add<Cap>();
  }
  c->colour = colour_index;
  return cap;
}

int cap_count(const engine::Object& slot) {
  int n = 0;
  for (const engine::Object* cap : slot.children())
    if (!cap->destroying()) ++n;
  return n;
}

engine::Object* cap_at(const engine::Object& slot, int k) {
  if (k < 0) return nullptr;
  for (engine::Object* cap : slot.children())
    if (!cap->destroying() && k-- == 0) return cap;
  return nullptr;
}

int cap_colour(const engine::Object& slot, int k) {
  engine::Object* cap = cap_at(slot, k);
  if (!cap) return -1;
  auto* c = cap->get<Cap>();
  return c ? c->colour : -1;
}

void remove_cap(engine::Object& cap) {
  cap.recycle();
}

}  // namespace board
