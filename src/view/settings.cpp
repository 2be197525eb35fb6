/*
 * Reads the view's settings from desktop.json, each number with the range it must lie in, and
 * picks a sound for a clip by looking for the configured words in its name.
 */
#include "view/settings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/data.h"

namespace view {

namespace {

engine::Colour rgb(const engine::DataFile& f, const std::string& field) {
  auto v = f.integers(field, 3, 0, 255);
  return {static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
          static_cast<std::uint8_t>(v[2]), 255};
}

// Indexed by the value of Sound, so the order must match the enum, and a sound added there needs a
// name here or load() reads past the end.
constexpr const char* kSoundNames[] = {"tap", "blast", "coins", "counting", "music"};

}  // namespace

engine::Loaded<Settings> Settings::load(const std::filesystem::path& data_dir) {
  auto f = engine::DataFile::load(data_dir, "desktop.json");
  Settings s;
  s.window_width = f.integer("window.width", 90, 8192);
  s.window_height = f.integer("window.height", 160, 8192);
  s.title = f.text("window.title");
  s.font_family = f.text("font.family");
  s.font_file = f.text("font.file");
  s.label_units_per_world = f.number("label_units_per_world", 1, 10000);
  s.background_top = rgb(f, "background.top");
  s.background_bottom = rgb(f, "background.bottom");
  s.letterbox = rgb(f, "background.letterbox");
  s.ad_countdown_seconds = f.number("ads.countdown_seconds", 0, 60);
  s.rewarded_seconds = f.number("ads.rewarded_seconds", 0.5f, 120);
  s.banner_height = f.number("ads.banner_height", 0.2f, 6);
  s.medium_rectangle_height = f.number("ads.medium_rectangle_height", 0.5f, 8);
  s.sound_volume = f.number("sounds.volume", 0, 1);
  for (int i = 0; i < static_cast<int>(Sound::Count); ++i) {
    std::string field = std::string("sounds.") + kSoundNames[i];
    const auto& node = f.node(field);
    if (!node.is_array()) f.fail(field, "must be a list of words");
    // The list's own size is passed as the count, so a sound may have any number of words.
    s.sound_words[i] = f.texts(field, node.size());
  }
  return f.result(std::move(s));
}

// Only the clip's name is lowered, so the configured words must be in lower case to match. Sounds
// are tried in enum order and the first hit wins: with "tap" listed for the first sound and "coin"
// for the third, "Coin_Tap" gives the first. A clip that matches nothing gets Tap.
Sound Settings::sound_for(std::string_view clip) const {
  std::string lower(clip);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (int i = 0; i < static_cast<int>(Sound::Count); ++i)
    for (const auto& word : sound_words[i])
      if (!word.empty() && lower.find(word) != std::string::npos) return static_cast<Sound>(i);
  return Sound::Tap;
}

}  // namespace view
