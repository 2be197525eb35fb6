#pragma once
// Audio sources. The engine keeps the state (clip, playing, muted, volumes) and a list of what
// started playing this frame; the front end turns that into sound.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string_view type_name() const override { return "AudioSource"; }
  std::string clip;
  bool loop = false;
  bool mute = false;  // the on/off switch of this player
  float volume = 1;
  bool play_on_awake = false;

  void play();
  void pause();
  void stop();
  void play_one_shot(const std::string& clip);
  bool playing() const { return playing_; }
  void on_enable() override;
  void on_disable() override;

 private:
  bool playing_ = false;
};

struct AudioEvent {
  enum Kind { Play, Pause, Stop } kind;
  std::string clip;
  const AudioSource* source;
  bool loop;
};

struct AudioMixer {
  float master_volume = 1;          // the listener's volume, 0..1
  std::vector<AudioEvent> events;   // since the front end last took them
  std::vector<std::string> played;  // every clip started, for tests and the console
};

}  // namespace engine
