#pragma once
// The desktop front end's own data (data/desktop.json): window, font, colours, ad timings and
// which synthesized sound plays for which of the game's clip names.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/math.h"

namespace view {

enum class Sound { Tap, Blast, Coins, Counting, Music, Count };

struct Settings {
  int window_width = 540, window_height = 960;
  std::string title = "Cap Sort";
  std::string font_family = "DejaVu Sans";
  std::string font_file;  // empty: ask fontconfig for font_family
  // Label font sizes (and <size=N>) are in units of 1/label_units_per_world world units.
  float label_units_per_world = 100;
  engine::Colour background_top{92, 64, 170, 255};
  engine::Colour background_bottom{38, 150, 200, 255};
  engine::Colour letterbox{22, 20, 40, 255};
  float ad_countdown_seconds = 5;
  float rewarded_seconds = 6;
  float banner_height = 1.2f;            // world units of the strip a small banner takes
  float medium_rectangle_height = 5.0f;  // and a medium rectangle
  float sound_volume = 0.6f;
  // Fragments of clip names, per sound; the first sound whose fragment the clip name contains.
  std::vector<std::string> sound_words[static_cast<int>(Sound::Count)];

  // Reads data/desktop.json; a bad file comes back as the error naming the field.
  static engine::Loaded<Settings> load(const std::filesystem::path& data_dir);
  Sound sound_for(std::string_view clip) const;  // Tap when nothing matches
};

}  // namespace view
