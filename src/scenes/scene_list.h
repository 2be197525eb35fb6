#pragma once
// The game's scenes by name and build position. Every data file is read and checked here, at
// start-up, so that a bad file stops the game before the first frame.
#include <filesystem>

#include "core/scene_names.h"
#include "engine/data.h"
#include "engine/scene.h"

namespace sdk::ads {
class ConsentModule;
}

namespace scenes {

// The data folder shipped with the game: $CAPSORT_DATA when set, else the installed data beside
// the program (the source tree's data/ for a program run from its build folder). See
// scenes/data_location.h.
std::filesystem::path default_data_dir();

// The error names the file and field of the first bad data file; nothing is added then.
[[nodiscard]] engine::DataCheck register_scenes(engine::SceneManager& scenes,
                                                const std::filesystem::path& data_dir);

// One builder per scene; each loads and checks its own data when it is made.
engine::Loaded<engine::SceneBuilder> make_startup_scene(const std::filesystem::path& data_dir);
engine::Loaded<engine::SceneBuilder> make_menu_scene(const std::filesystem::path& data_dir);
engine::Loaded<engine::SceneBuilder> make_matching_scene(const std::filesystem::path& data_dir);
engine::Loaded<engine::SceneBuilder> make_sorting_scene(const std::filesystem::path& data_dir);

// Sets the consent module's answers from the shipped data.
[[nodiscard]] engine::DataCheck configure_consent(sdk::ads::ConsentModule& module,
                                                  const std::filesystem::path& data_dir);

}  // namespace scenes
