// What the player sees as the thing to click is what a click reaches: on every screen of the
// game, and on every screen one click away from it, a click at the centre of each slot and
// button reaches that slot or button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/keys.h"
#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"
#include "engine/widgets.h"
#include "view/draw_list.h"

namespace {

using view::DrawItem;

bool takes_input(const engine::Object& o) {
  if (auto* b = o.get<engine::Button>()) return b->interactable;
  if (auto* t = o.get<engine::TapTarget>()) return t->enabled;
  return false;
}

bool contains(const DrawItem& item, engine::Vec3 p) {
  return std::abs(p.x - item.position.x) <= item.width / 2 &&
         std::abs(p.y - item.position.y) <= item.height / 2;
}

// A panel of another object drawn over the point: what it covers is meant to be out of reach.
bool under_foreign_panel(const std::vector<DrawItem>& items, std::size_t i, engine::Vec3 p) {
  for (std::size_t j = i + 1; j < items.size(); ++j) {
    const DrawItem& over = items[j];
    if (!over.drawn || over.object->visual.kind != engine::VisualKind::Panel) continue;
    if (descends_from(*over.object, *items[i].object)) continue;
    if (contains(over, p)) return true;
  }
  return false;
}

// Every slot and button on the screen that a click at its centre does not reach.
std::vector<std::string> out_of_reach(DesktopRig& rig) {
  rig.screen->refresh();
  const auto& items = rig.screen->items();
  std::vector<std::string> missed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::Object& o = *items[i].object;
    engine::Vec3 c = items[i].position;
    if (!takes_input(o) || std::abs(c.x) > 4.5f || std::abs(c.y) > 8) continue;
    if (under_foreign_panel(items, i, c)) continue;
    // Scrolled beyond the window it is seen through: out of sight, and meant to be out of reach.
    if (!items[i].clip.contains(c)) continue;
    view::Pick p = view::pick(items, c);
    if (p.object != &o)
      missed.push_back(path_of(o) + " (reached " + (p.object ? path_of(*p.object) : "nothing") +
                       ")");
  }
  return missed;
}

TEST(DesktopPicking, EverySlotAndButtonIsReachedByAClickAtItsCentre) {
  tour([](DesktopRig& rig, const std::string& where) {
    for (const auto& miss : out_of_reach(rig)) ADD_FAILURE() << where << ": " << miss;
  });
}

}  // namespace
