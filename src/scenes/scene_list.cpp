/*
 * Registers the game's four scenes under build indices 0 to 3, loading the data they share once
 * beforehand.
 */
#include "scenes/scene_list.h"

#include "placements/waiting_panels_hookup.h"
#include "scenes/common.h"

namespace scenes {

void register_scenes(engine::SceneManager& scenes, const std::filesystem::path& data_dir) {
  const CommonData common = load_common_data(data_dir);
  placements::ConnectWaitingPanels();
  // Each scene is added through this helper, so none is registered without the common data.
  auto add = [&](const char* name, int build_index, engine::SceneBuilder build) {
    scenes.add(name, build_index, with_common_data(common, std::move(build)));
  };
  add(core::scenes::kStartUp, 0, make_startup_scene(data_dir));
  add(core::scenes::kMainMenu, 1, make_menu_scene(data_dir));
  add(core::scenes::kMatching, 2, make_matching_scene(data_dir));
  add(core::scenes::kSorting, 3, make_sorting_scene(data_dir));
}

}  // namespace scenes
