/*
 * Reads two boolean settings from a JSON file once, at construction, then answers the getters from
 * memory and rewrites the whole file when a setter changes a value.
 */
#include "app/console/choices_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/private_file.h"

namespace app {

namespace {

constexpr const char* kMusic = "music";
constexpr const char* kSound = "sound";

}  // namespace

ChoicesFile::ChoicesFile(std::filesystem::path file, engine::Log& log)
    : file_(std::move(file)), log_(log) {
  std::ifstream in(file_);
  if (!in) return;  // never written: the defaults
  std::stringstream text;
  text << in.rdbuf();
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  // False only when the key holds something other than a boolean; an absent key keeps its default.
  auto flag = [&](const char* name, bool& out) {
    if (!json.is_object() || !json.contains(name)) return true;
    if (!json[name].is_boolean()) return false;
    out = json[name].get<bool>();
    return true;
  };
  // Locals first, so {"music":false,"sound":3} leaves both members on instead of applying half the
  // file.
  bool music = true, sound = true;
  if (json.is_discarded() || !json.is_object() || !flag(kMusic, music) || !flag(kSound, sound)) {
    log_.write("Settings file " + file_.string() + " is damaged; playing with music and sound on");
    return;
  }
  music_ = music;
  sound_ = sound;
}

void ChoicesFile::set_music(bool on) {
  if (music_ == on) return;
  music_ = on;
  save();
}

void ChoicesFile::set_sound(bool on) {
  if (sound_ == on) return;
  sound_ = on;
  save();
}

void ChoicesFile::save() {
  nlohmann::json json{{kMusic, music_}, {kSound, sound_}};
  // On failure the new value still holds in memory, but the next start won't see it.
  if (std::string why; !platform::replace_private_file(file_, json.dump() + "\n", why))
    log_.write("Cannot write the settings file " + file_.string() + ": " + why);
}

}  // namespace app
