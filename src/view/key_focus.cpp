/*
 * Lets the keyboard walk over the clickable items and click the one in focus. The focus is kept as
 * an object's address plus its last seen position, and each call looks it up in a freshly built
 * clickable list, so a vanished object is never followed. move reveals and shifts the focus,
 * follow hands it to a neighbour when its object has gone, and activate repeats what a pointer
 * click there would do.
 */
#include "view/key_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/widgets.h"

namespace view {

namespace {

struct Direction {
  Key key;
  float dx, dy;
};
// World y grows upwards.
constexpr Direction kDirections[] = {
    {Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, 1}, {Key::Down, 0, -1}};

// Reading order: rows from the top, then left to right; items in one row may differ a little
// in height.
bool reads_before(const DrawItem& a, const DrawItem& b) {
  // Heights up to half a unit apart count as one row: items at y 3.0 and 2.6 are ordered by x
  // alone.
  constexpr float kRow = 0.5f;
  if (std::abs(a.position.y - b.position.y) > kRow) return a.position.y > b.position.y;
  return a.position.x < b.position.x;
}

const DrawItem* find(const std::vector<const DrawItem*>& list, const engine::Object* o) {
  for (const auto* i : list)
    if (i->object == o) return i;
  return nullptr;
}

}  // namespace

// The result points into items, so it is valid only while that vector stays unchanged.
std::vector<const DrawItem*> clickable(const std::vector<DrawItem>& items) {
  std::vector<const DrawItem*> out;
  for (const auto& item : items) {
    Pick p = pick(items, item.position);
    if (p.object == item.object && p.action != PickAction::None && !find(out, item.object))
      out.push_back(&item);
  }
  return out;
}

const DrawItem* KeyFocus::focused(const std::vector<DrawItem>& items) const {
  // Answers whether or not the focus is shown; activate checks shown_ itself.
  if (!focus_) return nullptr;
  return find(clickable(items), focus_);
}

void KeyFocus::follow(const std::vector<DrawItem>& items) {
  if (!shown_ || !focus_) return;
  auto list = clickable(items);
  if (const DrawItem* still = find(list, focus_)) {
    at_ = still->position;
    return;
  }
  const DrawItem* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const auto* i : list) {
    float dx = i->position.x - at_.x, dy = i->position.y - at_.y;
    // Squared distances order the same as real ones, so no root is needed.
    if (float d = dx * dx + dy * dy; d < best_d) best = i, best_d = d;
  }
  // With nothing clickable the focus is dropped, and the next key starts again from the first item
  // in reading order.
  focus_ = best ? best->object : nullptr;
  if (best) at_ = best->position;
}

bool KeyFocus::move(Key key, const std::vector<DrawItem>& items) {
  auto list = clickable(items);
  if (list.empty()) return false;
  const DrawItem* from = find(list, focus_);
  bool was_shown = shown_;
  shown_ = true;
  // The first key shows the focus where it is, or on the first thing in reading order.
  auto first = [&] {
    const DrawItem* best = list.front();
    for (const auto* i : list)
      if (reads_before(*i, *best)) best = i;
    return best;
  };
  if (!from) {
    from = first();
    focus_ = from->object;
    at_ = from->position;
    return true;
  }
  // A hidden focus that is still on offer is only revealed by this key, not moved.
  if (!was_shown) return true;
  if (key == Key::Next || key == Key::Previous) {
    std::vector<const DrawItem*> order = list;
    std::sort(order.begin(), order.end(),
              [](const DrawItem* a, const DrawItem* b) { return reads_before(*a, *b); });
    std::size_t at = 0;
    while (order[at] != from) ++at;
    std::size_t n = order.size();
    // Wraps at both ends. Adding n before subtracting keeps the unsigned index from going below
    // zero: Previous from 0 of 3 gives (0 + 3 - 1) % 3 = 2.
    from = order[(key == Key::Next ? at + 1 : at + n - 1) % n];
    focus_ = from->object;
    at_ = from->position;
    return true;
  }
  for (const auto& d : kDirections) {
    if (d.key != key) continue;
    // The nearest thing on that side, straight ahead preferred over far to the side.
    const DrawItem* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (const auto* i : list) {
      float x = i->position.x - from->position.x, y = i->position.y - from->position.y;
      float ahead = x * d.dx + y * d.dy;
      float aside = std::abs(x * d.dy - y * d.dx);
      // Going right, an item 2 across and 5 up is skipped, as 5 exceeds 2 * 2.
      if (ahead <= 0.05f || aside > 2 * ahead) continue;  // not on that side: stay put
      // Sideways distance costs 2.5 times as much: an item 3 straight ahead scores 3 and beats one
      // 1 ahead and 1 aside, at 3.5.
      float score = ahead + 2.5f * aside;
      if (score < best_score) best = i, best_score = score;
    }
    if (!best) return false;
    focus_ = best->object;
    at_ = best->position;
    return true;
  }
  // Reached by keys without a direction, such as Activate and Back.
  return false;
}

bool KeyFocus::activate(engine::Engine& engine, const std::vector<DrawItem>& items) {
  if (!shown_) return false;
  const DrawItem* item = focused(items);
  if (!item) return false;
  Pick p = pick(items, item->position);
  if (p.action == PickAction::Press) return engine.press(*p.object).empty();
  engine.tap(*p.object);
  return true;
}

}  // namespace view
