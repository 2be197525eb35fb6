#include "view/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/widgets.h"

namespace view {

namespace {
constexpr float kDragStartUnits = 0.25f;  // movement that turns a press into a drag
constexpr float kWheelStep = 0.08f;       // scroll bar value per wheel notch
constexpr float kDragSpan = 10.0f;        // world units of drag that scroll a bar end to end
}  // namespace

bool Input::pointer_down(float px, float py, const std::vector<DrawItem>& items,
                         const Viewport& v) {
  down_ = true;
  dragging_ = false;
  down_x_ = last_x_ = px;
  down_y_ = last_y_ = py;
  pressed_ = pick(items, v.to_world(px, py));
  return false;
}

bool Input::pointer_move(float px, float py, const std::vector<DrawItem>& items,
                         const Viewport& v) {
  if (!down_) return false;
  float moved = std::hypot(px - down_x_, py - down_y_) / v.pixels_per_unit();
  if (!dragging_ && moved < kDragStartUnits) return false;
  engine::Scrollbar* bar = scrollbar_at(items, v.to_world(down_x_, down_y_));
  if (!bar) return false;
  dragging_ = true;
  float delta = bar->vertical ? (py - last_y_) : (px - last_x_);
  last_x_ = px;
  last_y_ = py;
  // Content follows the finger: dragging up (or left) shows what comes later.
  bar->set_value(bar->value() - delta / v.pixels_per_unit() / kDragSpan);
  return true;
}

bool Input::pointer_up(float px, float py, engine::Engine& engine,
                       const std::vector<DrawItem>& items, const Viewport& v) {
  if (!down_) return false;
  down_ = false;
  if (dragging_) return false;
  Pick now = pick(items, v.to_world(px, py));
  if (!now.object || now.object != pressed_.object || now.action != pressed_.action) return false;
  if (now.action == PickAction::Press) return engine.press(*now.object).empty();
  engine.tap(*now.object);
  return true;
}

bool Input::wheel(float px, float py, float notches, const std::vector<DrawItem>& items,
                  const Viewport& v) {
  engine::Scrollbar* bar = scrollbar_at(items, v.to_world(px, py));
  if (!bar || notches == 0) return false;
  // Wheel down shows what comes later in the list; at its end the notch moves nothing.
  const float before = bar->value();
  bar->set_value(before - notches * kWheelStep);
  return bar->value() != before;
}

namespace {

// Which button Esc presses, best first: a question's "no" (marked as cancelling, or named like
// NoBackHome: stay), then a screen's own back button (BackBtn, ModeBack), then anything else that
// says back.
int back_rank(const engine::Button& button, std::string name) {
  if (button.cancels) return 3;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.find("back") == std::string::npos) return 0;
  if (name.starts_with("no")) return 3;
  if (name.ends_with("back") || name.ends_with("backbtn") || name.ends_with("backbutton")) return 2;
  return 1;
}

}  // namespace

bool Input::back(engine::Engine& engine, const std::vector<DrawItem>& items) {
  engine::Object* best = nullptr;
  int best_rank = 0;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    engine::Object& o = *it->object;
    auto* b = o.get<engine::Button>();
    if (!b || !b->interactable) continue;
    int rank = back_rank(*b, o.name());
    if (rank <= best_rank) continue;
    // Only what the player can see: a button under a panel is not on offer.
    if (pick(items, it->position).object != &o) continue;
    best = &o;
    best_rank = rank;
  }
  return best && engine.press(*best).empty();
}

}  // namespace view
