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

// A rig on the start's scene, half a second in, on a canvas of `width` x `height`.
std::unique_ptr<DesktopRig> open_start(const TourStart& s, int width = 540, int height = 960);

// True when `o` is `ancestor` or lies below it.
bool descends_from(const engine::Object& o, const engine::Object& ancestor);

// The object's path from its root, "Panel/Button".
std::string path_of(const engine::Object& o);

// Calls `check(rig, where)` on every start and on every screen one click away from it (each
// click in a game of its own). With `buttons_only`, slots and other tap targets are not clicked.
// A smaller canvas makes a tour that draws every screen cheaper.
void tour(const std::function<void(DesktopRig&, const std::string&)>& check,
          bool buttons_only = false, int width = 540, int height = 960);
