/*
 * Computes each sound sample by sample from sine waves, with filtered noise added for the blast.
 * synthesize picks the generator; each one sizes its buffer through samples, turns the index into
 * seconds and shapes the wave with envelope. Nothing is kept between calls, and the noise starts
 * from a fixed seed, so a sound comes out the same each time.
 */
#include "view/sound_clips.h"

#include <algorithm>
#include <cmath>

namespace view {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rises linearly to 1 over `attack` seconds, then falls to about 37% with every further `decay`
// seconds.
float envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone with a few harmonics, so that it sounds like a struck thing rather than a test beep.
float bell(float freq, float t) {
  // The weights add up to 1.47, so callers scale the result down to stay within -1..1.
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
    // The phase is f * t, so the pitch heard falls twice as fast as f: from 900 to about 450 Hz
    // over the clip.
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
    // The top 24 bits divided by 2^23 give 0..2, shifted to -1..1.
    float white = static_cast<float>(noise >> 8) / 8388608.0f - 1;
    // A low-pass filter whose step shrinks from 0.25 to about 0.04 by the end, so the noise grows
    // duller as it fades.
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
    // The second note starts 0.08 s in, on its own clock, while the first still rings.
    if (t > 0.08f) v += 0.35f * bell(notes[1], t - 0.08f) * envelope(t - 0.08f, 0.002f, 0.12f);
    s[i] = v;
  }
  return s;
}

std::vector<float> counting() {
  auto s = samples(0.1f);  // loops into a steady ticking while a bar counts up
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    // By the end of the clip the envelope is below 0.001, so the loop's seam is inaudible.
    s[i] = 0.3f * std::sin(2 * kPi * 1500 * t) * envelope(t, 0.001f, 0.012f);
  }
  return s;
}

std::vector<float> music() {
  // Eight bars of a gentle I-V-vi-IV loop: a soft pad and a plucked arpeggio over it.
  constexpr float kBeat = 0.5f;
  constexpr int kBars = 4, kBeatsPerBar = 4;
  const float roots[kBars] = {261.63f, 196.0f, 220.0f, 174.61f};  // C G A F
  // Equal-tempered ratios to the root: four semitones for a major third, three for the minor one
  // in the A bar.
  const float thirds[kBars] = {1.25992f, 1.25992f, 1.18921f, 1.25992f};
  // 0.5 s * 4 bars * 4 beats makes 8 seconds.
  auto s = samples(kBeat * kBars * kBeatsPerBar);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    int beat = static_cast<int>(t / kBeat);
    int bar = (beat / kBeatsPerBar) % kBars;
    float in_beat = t - beat * kBeat;
    float root = roots[bar], third = root * thirds[bar], fifth = root * 1.49831f;
    // The pad sounds an octave below the roots and runs on the clip's time, while the pluck
    // restarts with each beat.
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
    // 220 samples, about 10 ms, at each end; the first and last samples become exactly 0.
    float g = static_cast<float>(i) / fade;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  return s;
}

}  // namespace

std::vector<float> synthesize(Sound sound) {
  switch (sound) {
    case Sound::Tap:
      return tap();
    case Sound::Blast:
      return blast();
    case Sound::Coins:
      return coins();
    case Sound::Counting:
      return counting();
    case Sound::Music:
      return music();
    case Sound::Count:
      break;
  }
  // Count is no sound of its own and gives an empty clip.
  return {};
}

}  // namespace view
