/*
 * Each update() sends at most one clip, lists the live sound players, turns the frame's events
 * into voices, then brings the volumes of running voices up to date. A voice keeps a bare pointer
 * to its player, which may be gone by now, so the pointer is looked up in live_, rebuilt on each
 * call, before it is followed.
 */
#include "app/web/page_sound.h"

#include <algorithm>

#include "app/web/page_imports.h"
#include "view/sound_clips.h"

namespace web {

namespace {
constexpr std::size_t kMaxVoices = 24;
}

void PageSound::send_next_clip() {
  if (!picture_shown_ || clips_sent_ >= static_cast<int>(view::Sound::Count)) return;
  std::vector<float> clip = view::synthesize(static_cast<view::Sound>(clips_sent_));
  page_sound_clip(clips_sent_, clip.data(), static_cast<int>(clip.size()), view::kSampleRate);
  ++clips_sent_;
}

void PageSound::stop(const Voice& v) {
  page_sound_stop(v.id);
}

void PageSound::update(engine::Engine& engine) {
  // A voice of a clip not made yet waits in the page for it (a loop), or is skipped (a click).
  send_next_clip();
  auto& mixer = engine.audio();
  live_.clear();
  if (!mixer.events.empty() || !voices_.empty())
    engine.for_each_component([this](engine::Component& c) {
      // Inactive players are left out, so switching a player off ends its loop just as destroying
      // it does.
      if (auto* a = dynamic_cast<const engine::AudioSource*>(&c); a && c.active())
        live_.push_back(a);
    });
  auto alive = [this](const engine::AudioSource* s) {
    return s && std::find(live_.begin(), live_.end(), s) != live_.end();
  };
  // The factors multiply: a master of 0.5 and a settings volume of 0.8 give 0.4, and a player at
  // 0.5 is then heard at 0.2.
  float master = std::clamp(mixer.master_volume, 0.0f, 1.0f) * settings_.sound_volume;
  auto drop = [this](auto&& which) {
    std::erase_if(voices_, [&](const Voice& v) {
      if (!which(v)) return false;
      stop(v);
      return true;
    });
  };
  for (const auto& e : mixer.events) {
    const engine::AudioSource* src = alive(e.source) ? e.source : nullptr;
    if (e.kind != engine::AudioEvent::Play) {
      // The test for a null source keeps an event without a player from matching voices that have
      // none.
      drop([&](const Voice& v) { return v.source == e.source && v.source; });
      continue;
    }
    // Starting a loop again replaces the player's running loop instead of laying a second one over
    // it.
    if (e.loop) drop([&](const Voice& v) { return v.source == e.source && v.loop; });
    // New voices go to the back, so the front one is the oldest and makes room.
    if (voices_.size() >= kMaxVoices) {
      stop(voices_.front());
      voices_.erase(voices_.begin());
    }
    float volume = src ? (src->mute ? 0 : std::clamp(src->volume, 0.0f, 1.0f)) : 1;
    Voice v{next_id_++, src, e.loop, volume};
    page_sound_play(v.id, static_cast<int>(settings_.sound_for(e.clip)), volume * master,
                    e.loop ? 1 : 0);
    voices_.push_back(v);
  }
  // A looping sound needs its player; a one-shot may finish after its player is gone (the page
  // forgets it when it ends).
  drop([&](const Voice& v) { return v.loop && !alive(v.source); });
  for (auto& v : voices_) {
    float volume = v.volume;
    if (v.source && alive(v.source))
      volume = v.source->mute ? 0 : std::clamp(v.source->volume, 0.0f, 1.0f);
    else
      v.source = nullptr;
    // The page is called only when the player's volume or the master has changed since the last
    // update.
    if (volume != v.volume || master != master_) page_sound_volume(v.id, volume * master);
    v.volume = volume;
  }
  master_ = master;
  // One-shots without a player are forgotten here but not stopped; the page plays them to their
  // end at the last volume sent.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && !v.source; });
}

}  // namespace web
