#include "app/desktop/sound.h"

#include <algorithm>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::size_t kMaxVoices = 24;

float envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone with a few harmonics, so that it sounds like a struck thing rather than a test beep.
float bell(float freq, float t) {
  return std::sin(2 * kPi * freq * t) + 0.35f * std::sin(4 * kPi * freq * t) +
         0.12f * std::sin(6 * kPi * freq * t);
}

std::vector<float> samples(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate));
}

std::vector<float> tap() {
  auto s = samples(0.09f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float f = 900 - 2500 * t;  // a short downward chirp: a soft "pock"
    s[i] = 0.5f * std::sin(2 * kPi * f * t) * envelope(t, 0.002f, 0.025f);
  }
  return s;
}

std::vector<float> blast() {
  auto s = samples(0.7f);
  std::uint32_t noise = 0x12345678u;
  float low = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    noise = noise * 1664525u + 1013904223u;
    float white = static_cast<float>(noise >> 8) / 8388608.0f - 1;
    low += (white - low) * (0.25f - 0.3f * t > 0.03f ? 0.25f - 0.3f * t : 0.03f);
    float thump = std::sin(2 * kPi * (70 - 40 * t) * t);
    s[i] = (0.7f * low + 0.6f * thump) * envelope(t, 0.004f, 0.18f);
  }
  return s;
}

std::vector<float> coins() {
  auto s = samples(0.45f);
  const float notes[] = {1318.5f, 1760.0f};
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float v = 0.35f * bell(notes[0], t) * envelope(t, 0.002f, 0.08f);
    if (t > 0.08f) v += 0.35f * bell(notes[1], t - 0.08f) * envelope(t - 0.08f, 0.002f, 0.12f);
    s[i] = v;
  }
  return s;
}

std::vector<float> counting() {
  auto s = samples(0.1f);  // loops into a steady ticking while a bar counts up
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    s[i] = 0.3f * std::sin(2 * kPi * 1500 * t) * envelope(t, 0.001f, 0.012f);
  }
  return s;
}

std::vector<float> music() {
  // Eight bars of a gentle I-V-vi-IV loop: a soft pad and a plucked arpeggio over it.
  constexpr float kBeat = 0.5f;
  constexpr int kBars = 4, kBeatsPerBar = 4;
  const float roots[kBars] = {261.63f, 196.0f, 220.0f, 174.61f};  // C G A F
  const float thirds[kBars] = {1.25992f, 1.25992f, 1.18921f, 1.25992f};
  auto s = samples(kBeat * kBars * kBeatsPerBar);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    int beat = static_cast<int>(t / kBeat);
    int bar = (beat / kBeatsPerBar) % kBars;
    float in_beat = t - beat * kBeat;
    float root = roots[bar], third = root * thirds[bar], fifth = root * 1.49831f;
    float pad = (std::sin(2 * kPi * root * 0.5f * t) + 0.6f * std::sin(2 * kPi * third * 0.5f * t) +
                 0.5f * std::sin(2 * kPi * fifth * 0.5f * t)) *
                0.06f;
    const float arp[4] = {root * 2, third * 2, fifth * 2, third * 2};
    float pluck = 0.12f * bell(arp[beat % 4], in_beat) * envelope(in_beat, 0.005f, 0.12f);
    s[i] = pad + pluck;
  }
  // Fade the seam so the loop does not click.
  std::size_t fade = kSampleRate / 100;
  for (std::size_t i = 0; i < fade && i < s.size(); ++i) {
    float g = static_cast<float>(i) / fade;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  return s;
}

}  // namespace

std::vector<float> synthesize(view::Sound sound) {
  switch (sound) {
    case view::Sound::Tap:
      return tap();
    case view::Sound::Blast:
      return blast();
    case view::Sound::Coins:
      return coins();
    case view::Sound::Counting:
      return counting();
    case view::Sound::Music:
      return music();
    case view::Sound::Count:
      break;
  }
  return {};
}

SoundPlayer::~SoundPlayer() {
  if (device_) SDL_CloseAudioDevice(device_);
}

namespace {

// Audio libraries print their own complaints on standard error when a machine has no sound card;
// for the game that is just silence, so they are kept off the player's terminal meanwhile.
class QuietStderr {
 public:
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
    clips_[i] = synthesize(static_cast<view::Sound>(i));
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
  for (const auto& v : voices_) any_source |= v.source != nullptr;
  SDL_UnlockAudioDevice(device_);
  // The players alive now: a voice's player is looked at only if it is among them.
  live_.clear();
  if (any_source)
    engine.for_each_component([this](engine::Component& c) {
      if (auto* a = dynamic_cast<const engine::AudioSource*>(&c); a && c.active())
        live_.push_back(a);
    });
  auto alive = [this](const engine::AudioSource* s) {
    return s && std::find(live_.begin(), live_.end(), s) != live_.end();
  };
  SDL_LockAudioDevice(device_);
  master_ = std::clamp(mixer.master_volume, 0.0f, 1.0f) * settings_.sound_volume;
  for (const auto& e : mixer.events) {
    const engine::AudioSource* src = alive(e.source) ? e.source : nullptr;
    if (e.kind != engine::AudioEvent::Play) {
      std::erase_if(voices_, [&](const Voice& v) { return v.source == e.source && v.source; });
      continue;
    }
    int clip = static_cast<int>(settings_.sound_for(e.clip));
    if (e.loop)
      std::erase_if(voices_, [&](const Voice& v) { return v.source == e.source && v.loop; });
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({src, clip, 0, e.loop, 1});
  }
  // A looping sound needs its player; a one-shot may finish after its player is gone.
  std::erase_if(voices_, [&](const Voice& v) { return v.loop && !alive(v.source); });
  for (auto& v : voices_)
    if (v.source && alive(v.source))
      v.volume = v.source->mute ? 0 : std::clamp(v.source->volume, 0.0f, 1.0f);
    else
      v.source = nullptr;
  SDL_UnlockAudioDevice(device_);
}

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
      if (v.at >= clip.size()) {
        if (!v.loop) break;
        v.at = 0;
      }
      out[i] += clip[v.at++] * g;
    }
  }
  std::erase_if(voices_,
                [this](const Voice& v) { return !v.loop && v.at >= clips_[v.clip].size(); });
  for (int i = 0; i < count; ++i) out[i] = std::tanh(out[i]);  // never clip harshly
}

}  // namespace desktop
