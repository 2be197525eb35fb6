/*
 * Shows the panel first because that publishes the loader; if none is published even then, the
 * request is only logged.
 */
#include "menus/start_loading.h"

#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "menus/loading_sync.h"

namespace menus {

void StartLoading(engine::Engine& engine, engine::Object* loading_panel, std::string_view scene) {
  if (loading_panel) loading_panel->set_active(true);
  if (auto* loader = LoadingSync::ins)
    loader->GameScene = std::string(scene);
  else
    engine.log("no loading panel to load " + std::string(scene));
}

}  // namespace menus
