/*
 * Turns play, pause and stop calls into events queued on the engine's mixer, in call order; no
 * sound is made here.
 */
#include "engine/audio.h"

#include "engine/engine.h"

namespace engine {

void AudioSource::play() {
  playing_ = true;
  auto& mixer = engine().audio();
  mixer.events.push_back({AudioEvent::Play, clip, this, loop});
  mixer.played.push_back(clip);
}

void AudioSource::pause() {
  if (!playing_) return;
  playing_ = false;
  engine().audio().events.push_back({AudioEvent::Pause, clip, this, loop});
}

// A paused source has playing_ false already, so stopping it queues no event.
void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  engine().audio().events.push_back({AudioEvent::Stop, clip, this, loop});
}

// Leaves playing_ alone, so a later stop() queues nothing for a one-shot.
void AudioSource::play_one_shot(const std::string& one) {
  auto& mixer = engine().audio();
  mixer.events.push_back({AudioEvent::Play, one, this, false});
  mixer.played.push_back(one);
}

void AudioSource::on_enable() {
  if (play_on_awake && !playing_) play();
}

void AudioSource::on_disable() {
  stop();
}

}  // namespace engine
