#pragma once
// A tour of the game's screens for checks that must hold on every one of them: each scene in a
// few starting states (first launch, a later one, levels with their tutorials and gifts, a rich
// player), and every screen one click away from each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_rig.h"

struct TourStart {
  const char* name;
  const char* scene;
  std::function<void(TestGame&)> before;      // keys set before the scene loads
  std::function<void(TestGame&)> after = {};  // presses that open a screen of the scene
};

const std::vector<TourStart>& tour_starts();

// A rig on the start's scene, half a second in.
std::unique_ptr<DesktopRig> open_start(const TourStart& s);

// True when `o` is `ancestor` or lies below it.
bool descends_from(const engine::Object& o, const engine::Object& ancestor);

// The object's path from its root, "Panel/Button".
std::string path_of(const engine::Object& o);

// Calls `check(rig, where)` on every start and on every screen one click away from it (each
// click in a game of its own). With `buttons_only`, slots and other tap targets are not clicked.
void tour(const std::function<void(DesktopRig&, const std::string&)>& check,
          bool buttons_only = false);
