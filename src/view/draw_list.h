#pragma once
// What is on screen, in drawing order, without any SDL: the view draws it, input picks from it,
// and its hash tells the loop whether anything changed since the last frame.
//
// Order: by layer, then hierarchy (depth first, children in order; the active scene before the
// persistent one). A child is never drawn below its parent: its effective layer is the larger of
// its own and its parent's, so a panel's contents need no layer of their own.
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace view {

// The window an item is seen through (a `ClipArea` above it), in world units; off when none.
struct Clip {
  bool on = false;
  float left = 0, bottom = 0, right = 0, top = 0;
  bool contains(engine::Vec3 p) const {
    return !on || (p.x >= left && p.x <= right && p.y >= bottom && p.y <= top);
  }
};

struct DrawItem {
  engine::Object* object = nullptr;
  engine::Vec3 position;        // world
  float width = 0, height = 0;  // world units, the hierarchy's scale applied
  float scale_x = 1, scale_y = 1;
  int layer = 0;
  bool drawn = false;  // has a visual; otherwise listed only because it can be tapped or scrolled
  Clip clip;           // drawn and picked only inside it
};

// Every active object with a visual, a tap target, a button or a scroll bar; not those wholly
// outside the window they are seen through.
void collect_draw_items(engine::Engine& engine, std::vector<DrawItem>& out);

enum class PickAction { None, Tap, Press };
struct Pick {
  engine::Object* object = nullptr;
  PickAction action = PickAction::None;
};

// The topmost object under `world` that takes input: an interactable button is pressed, an
// enabled tap target is tapped. Panels and buttons are opaque: what they cover cannot be picked
// through them (a disabled button swallows the click). Outside its window an item is not there.
Pick pick(const std::vector<DrawItem>& items, engine::Vec3 world);

// The hit box of an item: its tap target's size, else its visual's.
void hit_size(const DrawItem& item, float& w, float& h);

// The scroll bar a wheel or drag at `world` moves: the topmost one whose own box or its parent's
// (the scroll view) contains the point, else the only active one. Null when there is none.
engine::Scrollbar* scrollbar_at(const std::vector<DrawItem>& items, engine::Vec3 world);

// A digest of what one item looks like; equal digests mean it is drawn the same.
std::uint64_t hash_item(const DrawItem& item);
// A cheap digest of everything drawn; equal digests mean an equal picture.
std::uint64_t hash_items(const std::vector<DrawItem>& items);

}  // namespace view
