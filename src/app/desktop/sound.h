#pragma once
// The game's sounds, synthesized when the player starts (no sound files to ship) and played
// through SDL's audio. Clips are chosen by the game's clip names (settings.sound_for); the
// engine's master volume and each sound player's mute and volume are honoured every frame. No
// audio device means silence, never an error.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "view/settings.h"
#include "view/sound_clips.h"

namespace desktop {

using view::kSampleRate;

class SoundPlayer {
 public:
  explicit SoundPlayer(const view::Settings& settings) : settings_(settings) {}
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Synthesizes the clips and opens the default device; false (silent from then on) without one.
  bool open();
  bool playing_sound() const { return device_ != 0; }

  // Takes the frame's audio events and the volumes; call from the engine's render hook.
  void update(engine::Engine& engine);
  std::size_t voices() const;
  std::size_t looping_voices() const;

 private:
  struct Voice {
    const engine::AudioSource* source;  // only compared, and followed only while it is alive
    int clip;
    std::size_t at = 0;
    bool loop = false;
    float volume = 1;
  };
  static void fill(void* self, Uint8* stream, int len);
  void mix(float* out, int samples);

  const view::Settings& settings_;
  SDL_AudioDeviceID device_ = 0;
  std::array<std::vector<float>, static_cast<int>(view::Sound::Count)> clips_;
  // Shared with the audio thread; guarded by SDL_LockAudioDevice.
  std::vector<Voice> voices_;
  float master_ = 1;
  std::vector<const engine::AudioSource*> live_;  // scratch, main thread only
};

}  // namespace desktop
