#pragma once
// Objects every scene carries: the analytics sender, so that every screen finds one.
#include <filesystem>
#include <string>

#include "engine/data.h"
#include "engine/scene.h"

namespace scenes {

void add_common(engine::Scene& scene);

// Scene data of the common objects (data/analytics.json), read and checked once at start-up.
struct CommonData {
  std::string probe_address;  // plain HTTP page answering 200: the connectivity probe
};
engine::Loaded<CommonData> load_common_data(const std::filesystem::path& data_dir);
// Gives a built scene's common objects their data; register_scenes wraps every builder with it.
engine::SceneBuilder with_common_data(CommonData data, engine::SceneBuilder build);

}  // namespace scenes
