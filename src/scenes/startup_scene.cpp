#include "scenes/common.h"
#include "scenes/scene_list.h"

namespace scenes {

// Empty until its screens are built: the scene exists so that it can be loaded.
engine::SceneBuilder make_startup_scene(const std::filesystem::path&) {
  return [](engine::Scene& scene) {
    add_common(scene);
    scene.create("StartUp");
  };
}

}  // namespace scenes
