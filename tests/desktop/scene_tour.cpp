/*
 * Opens game screens in prepared states and hands each to a caller's check, then does the same one
 * click further on. A start from the table sets stored keys, loads its scene and may press its way
 * to a deeper screen. The tour lists what can be clicked there by object path, then opens a new
 * game for each path, finds the object again and clicks it. Paths carry the choice from one game
 * to the next, because object pointers are good only in their own game.
 */
#include "desktop/scene_tour.h"

#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "view/key_focus.h"

namespace {

void keys(TestGame& g, std::initializer_list<std::pair<const char*, int>> kv) {
  for (auto [k, v] : kv) g.store.set(k, v);
}

}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays good. Level keys
// count from 0: SortingLevelIndex 5 is the start named "sorting level 6". The names also end up in
// the `where` text given to a check.
const std::vector<TourStart>& tour_starts() {
  static const std::vector<TourStart> table = {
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
      {"level list", "0_MainMenu",
       [](TestGame& g) {
         keys(g, {{"SortingLevelLock", 9}});
       },
       [](TestGame& g) {
         g.press("PlayBtn");
         g.press("Mission");
       }},
      {"endless gift", "2_CapsGamePlayOpen", [](TestGame&) {},
       [](TestGame& g) { g.obj("GiftPanel").set_active(true); }},
  };
  return table;
}

std::unique_ptr<DesktopRig> open_start(const TourStart& s, int width, int height) {
  // The rig loads the scene itself; the keys go in first through a scene that does nothing.
  auto rig = std::make_unique<DesktopRig>([](engine::Scene&) {}, width, height);
  // The keys must be stored before the load, so that the scene starts up with them.
  s.before(rig->game);
  rig->game.load(s.scene);
  rig->game.eng.run_for(0.5);
  // Most starts leave `after` empty, and calling an empty std::function throws. The presses come
  // after the first half second, once the scene is running, and get another half second to take
  // effect.
  if (s.after) {
    s.after(rig->game);
    rig->game.eng.run_for(0.5);
  }
  return rig;
}

// The walk begins at the object itself, so an object counts as its own descendant. Objects are
// compared by address, not by name.
bool descends_from(const engine::Object& o, const engine::Object& ancestor) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Each parent's name is put in front while climbing: "Button", then "Panel/Button". Siblings of
// the same name share a path.
std::string path_of(const engine::Object& o) {
  std::string p = o.name();
  for (const engine::Object* a = o.parent(); a; a = a->parent()) p = a->name() + "/" + p;
  return p;
}

void tour(const std::function<void(DesktopRig&, const std::string&)>& check, bool buttons_only,
          int width, int height) {
  for (const auto& s : tour_starts()) {
    auto rig = open_start(s, width, height);
    check(*rig, s.name);
    // Brings the item list up to date after the check, which is free to change the rig.
    rig->screen->refresh();
    std::vector<std::string> names;
    for (const auto* item : view::clickable(rig->screen->items()))
      if (!buttons_only || item->object->get<engine::Button>())
        names.push_back(path_of(*item->object));
    EXPECT_FALSE(names.empty()) << s.name << ": nothing to click";
    for (const auto& name : names) {
      auto next = open_start(s, width, height);
      next->screen->refresh();
      const view::DrawItem* target = nullptr;
      for (const auto* item : view::clickable(next->screen->items()))
        if (path_of(*item->object) == name) target = item;
      if (!target) continue;  // the game's randomness put something else there
      next->click(target->position.x, target->position.y);
      // A second of game time lets what the click started play out before the check looks at it.
      next->game.eng.run_for(1.0);
      check(*next, std::string(s.name) + ", after clicking " + name);
    }
  }
}
