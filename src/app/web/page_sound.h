#pragma once
// The game's sounds through the page's WebAudio: the clips synthesized once and handed over, then
// each frame's audio events turned into voices the page starts, changes and stops by number. The
// engine's master volume and each sound player's mute and volume are honoured every frame, as
// on the desktop.
#include <vector>

#include "engine/engine.h"
#include "view/settings.h"

namespace web {

class PageSound {
 public:
  explicit PageSound(const view::Settings& settings) : settings_(settings) {}
  // Takes the frame's audio events and the volumes; call from the engine's render hook.
  void update(engine::Engine& engine);
  // The first picture is up: from the next frame on the clips are made, one a frame, so that
  // the synthesis (a good part of a second) neither delays the first picture nor stalls one frame.
  void picture_shown() { picture_shown_ = true; }

 private:
  struct Voice {
    int id;
    const engine::AudioSource* source;  // only compared, and followed only while it is alive
    bool loop;
    float volume;
  };
  void send_next_clip();
  void stop(const Voice& v);

  const view::Settings& settings_;
  bool picture_shown_ = false;
  int clips_sent_ = 0;
  int next_id_ = 1;
  std::vector<Voice> voices_;
  std::vector<const engine::AudioSource*> live_;
  float master_ = -1;
};

}  // namespace web
