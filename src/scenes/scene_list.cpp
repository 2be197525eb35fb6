/*
 * Turns the table of scenes into builders and registers them under their names and build
 * positions. The common data is loaded first and handed to each builder; the first error ends the
 * work before the scene manager is touched.
 */
#include "scenes/scene_list.h"

#include "placements/waiting_panels_hookup.h"
#include "scenes/common.h"

namespace scenes {

namespace {
using MakeScene = engine::Loaded<engine::SceneBuilder> (*)(const std::filesystem::path&);
struct SceneEntry {
  const char* name;
  int build_index;
  MakeScene make;
};
constexpr SceneEntry kScenes[] = {
    {core::scenes::kStartUp, 0, make_startup_scene},
    {core::scenes::kMainMenu, 1, make_menu_scene},
    {core::scenes::kMatching, 2, make_matching_scene},
    {core::scenes::kSorting, 3, make_sorting_scene},
};
}  // namespace

engine::DataCheck register_scenes(engine::SceneManager& scenes,
                                  const std::filesystem::path& data_dir) {
  auto common = load_common_data(data_dir);
  if (!common) return common.error();
  // Every builder is made, so every file checked, before any scene is added.
  std::vector<engine::SceneBuilder> builders;
  for (const SceneEntry& e : kScenes) {
    auto build = e.make(data_dir);
    if (!build) return build.error();
    builders.push_back(with_common_data(*common, std::move(*build)));
  }
  placements::ConnectWaitingPanels();
  // Builders were pushed in table order with none skipped, so builders[i] belongs to kScenes[i];
  // builders[2], for example, is the matching scene.
  for (std::size_t i = 0; i < builders.size(); ++i)
    scenes.add(kScenes[i].name, kScenes[i].build_index, std::move(builders[i]));
  return std::nullopt;
}

}  // namespace scenes
