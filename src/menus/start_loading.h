#pragma once
// Entering a play mode from the menu: show the loading panel, which makes its loader the active
// one, and name the scene in the same step, before the loader's first frame reads it.
#include <string_view>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace menus {

void StartLoading(engine::Engine& engine, engine::Object* loading_panel, std::string_view scene);

}  // namespace menus
