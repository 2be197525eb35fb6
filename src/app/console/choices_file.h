#pragma once
// The player's settings in a small JSON file beside the progress file: {"music":true,"sound":true}.
// A missing file means the defaults (both on); a damaged one is logged in one line and read as
// the defaults, and is only replaced when the player next changes a setting. Every change is
// written at once, through a temporary file renamed over the old one, so a crash leaves either.
#include <filesystem>

#include "engine/services.h"
#include "menus/player_choices.h"

namespace app {

class ChoicesFile : public menus::PlayerChoices {
 public:
  static constexpr const char* kFileName = "settings.json";
  ChoicesFile(std::filesystem::path file, engine::Log& log);

  bool music() const override { return music_; }
  bool sound() const override { return sound_; }
  void set_music(bool on) override;
  void set_sound(bool on) override;

 private:
  void save();
  std::filesystem::path file_;
  engine::Log& log_;
  bool music_ = true, sound_ = true;
};

}  // namespace app
