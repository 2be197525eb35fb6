/*
 * Showing the panel queues a call to `loadingon` by its exposed name; a scene that cannot be
 * loaded is logged and the current one stays.
 */
#include "menus/loading_script.h"

#include "engine/engine.h"

namespace menus {

LoadingScript::LoadingScript() {
  expose("loadingon", [this] { loadingon(); });
}

void LoadingScript::loadingon() {
  if (!engine().scenes().load(scenename))
    engine().log("LoadingScript: no scene '" + scenename + "'");
}

void LoadingScript::on_enable() {
  invoke("loadingon", kDelay);
}

void LoadingScript::on_disable() {
  cancel_invokes();
}

}  // namespace menus
