#pragma once
// The player's music and sound settings in the browser's storage, as {"music":true,"sound":true}
// under a name of their own: kept across reloads like the desktop's settings file. A damaged
// value reads as the defaults (both on) and is replaced at the next change.
#include "menus/player_choices.h"

namespace web {

class PageChoices : public menus::PlayerChoices {
 public:
  PageChoices();
  bool music() const override { return music_; }
  bool sound() const override { return sound_; }
  void set_music(bool on) override;
  void set_sound(bool on) override;

 private:
  void save();
  bool music_ = true, sound_ = true;
};

}  // namespace web
