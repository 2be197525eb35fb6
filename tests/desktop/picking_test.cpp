// What the player sees as the thing to click is what a click reaches: on every screen of the
// game, and on every screen one click away from it, a click at the centre of each slot and
// button reaches that slot or button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/draw_list.h"
#include "core/keys.h"
#include "desktop/desktop_rig.h"
#include "engine/widgets.h"

namespace {

using desktop::DrawItem;

bool takes_input(const engine::Object& o) {
  if (auto* b = o.get<engine::Button>()) return b->interactable;
  if (auto* t = o.get<engine::TapTarget>()) return t->enabled;
  return false;
}

bool descends_from(const engine::Object& o, const engine::Object& ancestor) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

bool contains(const DrawItem& item, engine::Vec3 p) {
  return std::abs(p.x - item.position.x) <= item.width / 2 &&
         std::abs(p.y - item.position.y) <= item.height / 2;
}

std::string path(const engine::Object& o) {
  std::string p = o.name();
  for (const engine::Object* a = o.parent(); a; a = a->parent()) p = a->name() + "/" + p;
  return p;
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
    desktop::Pick p = desktop::pick(items, c);
    if (p.object != &o)
      missed.push_back(path(o) + " (reached " + (p.object ? path(*p.object) : "nothing") + ")");
  }
  return missed;
}

struct Start {
  const char* name;
  const char* scene;
  std::function<void(TestGame&)> before;  // keys set before the scene loads
};

void keys(TestGame& g, std::initializer_list<std::pair<const char*, int>> kv) {
  for (auto [k, v] : kv) g.store.set(k, v);
}

const std::vector<Start>& starts() {
  static const std::vector<Start> table = {
      {"first launch", "StartUp", [](TestGame&) {}},
      {"later launch", "StartUp",
       [](TestGame& g) {
         keys(g, {{"ConsentAd", 1}});
       }},
      {"menu", "0_MainMenu", [](TestGame&) {}},
      {"menu, levels open", "0_MainMenu",
       [](TestGame& g) {
         keys(g, {{"SortingLevelLock", 12}, {"Coin", 900000}});
       }},
      {"sorting level 1", "3_CapsGamePlaySorting", [](TestGame&) {}},
      {"sorting level 2, coins", "3_CapsGamePlaySorting",
       [](TestGame& g) {
         keys(g, {{"SortingLevelIndex", 1}, {"Coin", 5000}});
       }},
      {"sorting level 6, dino", "3_CapsGamePlaySorting",
       [](TestGame& g) {
         keys(g, {{"SortingLevelIndex", 5}, {"Coin", 5000}});
       }},
      {"sorting level 7, gift", "3_CapsGamePlaySorting",
       [](TestGame& g) {
         keys(g, {{"SortingLevelIndex", 6}, {"SortingLevelLock", 6}});
       }},
      {"sorting level 9, bomb", "3_CapsGamePlaySorting",
       [](TestGame& g) {
         keys(g, {{"SortingLevelIndex", 8}, {"Coin", 900000}});
       }},
      {"sorting level 20, rich", "3_CapsGamePlaySorting",
       [](TestGame& g) {
         keys(g, {{"SortingLevelIndex", 19}, {"Coin", 9000000}});
       }},
      {"endless", "2_CapsGamePlayOpen", [](TestGame&) {}},
      {"endless, rich", "2_CapsGamePlayOpen",
       [](TestGame& g) {
         keys(g, {{"Coin", 9000000}, {"Diamond", 50}});
       }},
  };
  return table;
}

std::unique_ptr<DesktopRig> open(const Start& s) {
  // The rig loads the scene itself; the keys go in first through a scene that does nothing.
  auto rig = std::make_unique<DesktopRig>([](engine::Scene&) {});
  s.before(rig->game);
  rig->game.load(s.scene);
  rig->game.eng.run_for(0.5);
  return rig;
}

TEST(DesktopPicking, EverySlotAndButtonIsReachedByAClickAtItsCentre) {
  for (const auto& s : starts()) {
    auto rig = open(s);
    for (const auto& miss : out_of_reach(*rig)) ADD_FAILURE() << s.name << ": " << miss;

    // Every screen one click away: each thing on offer clicked in a game of its own.
    rig->screen->refresh();
    std::vector<std::string> names;
    for (const auto* item : desktop::clickable(rig->screen->items()))
      names.push_back(path(*item->object));
    EXPECT_FALSE(names.empty()) << s.name << ": nothing to click";
    for (const auto& name : names) {
      auto next = open(s);
      next->screen->refresh();
      const DrawItem* target = nullptr;
      for (const auto* item : desktop::clickable(next->screen->items()))
        if (path(*item->object) == name) target = item;
      if (!target) continue;  // the game's randomness put something else there
      next->click(target->position.x, target->position.y);
      next->game.eng.run_for(1.0);
      for (const auto& miss : out_of_reach(*next))
        ADD_FAILURE() << s.name << ", after clicking " << name << ": " << miss;
    }
  }
}

}  // namespace
