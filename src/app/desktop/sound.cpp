#include "app/desktop/sound.h"

#include <algorithm>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {
constexpr std::size_t kMaxVoices = 24;
}  // namespace

SoundPlayer::~SoundPlayer() {
  // Closing the device ends the callbacks, which use this object, before its members are
  // destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

namespace {

// Audio libraries print their own complaints on standard error when a machine has no sound card;
// for the game that is just silence, so they are kept off the player's terminal meanwhile.
class QuietStderr {
 public:
  // Works on the file descriptor, so output from C libraries is silenced too, as is that of any
  // other thread meanwhile. If the copy or /dev/null cannot be had, standard error stays as it
  // was.
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_;
};

}  // namespace

bool SoundPlayer::open() {
  if (device_) return true;
  QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  for (int i = 0; i < static_cast<int>(view::Sound::Count); ++i)
    clips_[i] = view::synthesize(static_cast<view::Sound>(i));
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SoundPlayer::fill;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts to the device's format
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::size_t SoundPlayer::voices() const {
  if (!device_) return 0;
  SDL_LockAudioDevice(device_);
  std::size_t n = voices_.size();
  SDL_UnlockAudioDevice(device_);
  return n;
}

std::size_t SoundPlayer::looping_voices() const {
  if (!device_) return 0;
  SDL_LockAudioDevice(device_);
  auto n = static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.loop; }));
  SDL_UnlockAudioDevice(device_);
  return n;
}

void SoundPlayer::update(engine::Engine& engine) {
  auto& mixer = engine.audio();
  if (!device_) return;
  bool any_source = !mixer.events.empty();
  SDL_LockAudioDevice(device_);  // the audio thread drops finished voices meanwhile
  // With no events and no voice tied to a player, the walk over all components is skipped. The
  // lock is released before that walk so that mixing is not held up.
  for (const auto& v : voices_) any_source |= v.source != nullptr;
  SDL_UnlockAudioDevice(device_);
  // The players alive now: a voice's player is looked at only if it is among them.
  live_.clear();
  if (any_source)
    engine.for_each_component([this](engine::Component& c) {
      if (auto* a = dynamic_cast<const engine::AudioSource*>(&c); a && c.active())
        live_.push_back(a);
    });
  // Compares addresses without following the pointer, since the player may already be destroyed.
  auto alive = [this](const engine::AudioSource* s) {
    return s && std::find(live_.begin(), live_.end(), s) != live_.end();
  };
  SDL_LockAudioDevice(device_);
  master_ = std::clamp(mixer.master_volume, 0.0f, 1.0f) * settings_.sound_volume;
  for (const auto& e : mixer.events) {
    const engine::AudioSource* src = alive(e.source) ? e.source : nullptr;
    if (e.kind != engine::AudioEvent::Play) {
      // An event without a source removes nothing; otherwise every voice of that player stops,
      // one-shots included.
      std::erase_if(voices_, [&](const Voice& v) { return v.source == e.source && v.source; });
      continue;
    }
    int clip = static_cast<int>(settings_.sound_for(e.clip));
    // Starting a loop replaces the player's current loop and leaves its one-shots playing.
    if (e.loop)
      std::erase_if(voices_, [&](const Voice& v) { return v.source == e.source && v.loop; });
    // At the limit the oldest voice, at the front, makes room.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({src, clip, 0, e.loop, 1});
  }
  // A looping sound needs its player; a one-shot may finish after its player is gone.
  std::erase_if(voices_, [&](const Voice& v) { return v.loop && !alive(v.source); });
  // Volume and mute follow the live player on each update. A one-shot whose player is gone keeps
  // its last volume, and its source is cleared so that a new player at the same address is not
  // taken for the old one.
  for (auto& v : voices_)
    if (v.source && alive(v.source))
      v.volume = v.source->mute ? 0 : std::clamp(v.source->volume, 0.0f, 1.0f);
    else
      v.source = nullptr;
  SDL_UnlockAudioDevice(device_);
}

// SDL holds the device lock during the callback, so mix() takes none. len is in bytes: 2048 bytes
// are 512 samples.
void SoundPlayer::fill(void* self, Uint8* stream, int len) {
  static_cast<SoundPlayer*>(self)->mix(reinterpret_cast<float*>(stream),
                                       len / static_cast<int>(sizeof(float)));
}

void SoundPlayer::mix(float* out, int count) {
  std::fill(out, out + count, 0.0f);
  for (auto& v : voices_) {
    const auto& clip = clips_[v.clip];
    if (clip.empty()) continue;
    float g = v.volume * master_;
    for (int i = 0; i < count; ++i) {
      // A loop wraps within the buffer: a clip of 700 samples gives 512 to the first buffer, then
      // its last 188 and its first 324 to the second.
      if (v.at >= clip.size()) {
        if (!v.loop) break;
        v.at = 0;
      }
      out[i] += clip[v.at++] * g;
    }
  }
  std::erase_if(voices_,
                [this](const Voice& v) { return !v.loop && v.at >= clips_[v.clip].size(); });
  // Quiet sums pass almost unchanged, while a sum of 2 comes out as about 0.96.
  for (int i = 0; i < count; ++i) out[i] = std::tanh(out[i]);  // never clip harshly
}

}  // namespace desktop
