#pragma once
// The player's own settings, music and sound: not progress (no stored key), but kept by the host
// across launches. The settings panel reads them when it is built and writes them when a toggle
// is tapped; a game without a host that keeps them (a test, the demo) simply forgets them.
namespace menus {

class PlayerChoices {
 public:
  virtual ~PlayerChoices() = default;
  virtual bool music() const = 0;
  virtual bool sound() const = 0;
  virtual void set_music(bool on) = 0;
  virtual void set_sound(bool on) = 0;
};

}  // namespace menus
