/*
 * Plays an engine at random, one weighted action per call, and steps it so that the action takes
 * effect. Targets are gathered afresh for each action, because the steps before may have changed
 * what is on screen. All choices draw on one seeded generator, so a replay needs the same seed,
 * weights and object order.
 */
#include "reliability/random_player.h"

#include "engine/widgets.h"

namespace reliability {

RandomPlayer::RandomPlayer(engine::Engine& engine, std::uint64_t seed, PlayerWeights w)
    : engine_(engine), random_(seed), weights_(w) {}

std::vector<engine::Object*> RandomPlayer::tappable() const {
  std::vector<engine::Object*> out;
  engine_.for_each_object([&](engine::Object& o) {
    if (!o.active() || o.destroying()) return;
    if (auto* t = o.get<engine::TapTarget>(); t && t->enabled) out.push_back(&o);
  });
  return out;
}

std::vector<engine::Object*> RandomPlayer::pressable() const {
  std::vector<engine::Object*> out;
  engine_.for_each_object([&](engine::Object& o) {
    if (!o.active() || o.destroying()) return;
    if (auto* b = o.get<engine::Button>(); b && b->interactable) out.push_back(&o);
  });
  return out;
}

std::string RandomPlayer::act() {
  last_wait_frames = 0;
  int total = weights_.tap + weights_.press + weights_.wait + weights_.load_scene;
  // The weights must add up to at least 1, as pick draws from 0 to total - 1. With the defaults,
  // 0-49 taps, 50-84 presses, 85-96 waits and 97-99 loads a scene: a roll of 90 becomes 40, 5,
  // then -7, which is a wait.
  int roll = pick(total);
  if ((roll -= weights_.tap) < 0) {
    auto all = tappable();
    if (!all.empty()) {
      engine::Object& o = *all[pick(static_cast<int>(all.size()))];
      // The path is read before the tap, since the object may no longer exist once the engine has
      // stepped.
      std::string what = "tap " + o.path();
      engine_.tap(o);
      engine_.step();
      ++taps;
      return what;
    }
  } else if ((roll -= weights_.press) < 0) {
    auto all = pressable();
    if (!all.empty()) {
      engine::Object& o = *all[pick(static_cast<int>(all.size()))];
      std::string what = "press " + o.path();
      engine_.press(o);
      engine_.step();
      ++presses;
      return what;
    }
  } else if ((roll -= weights_.wait) >= 0) {
    auto scenes = engine_.scenes().list();
    if (!scenes.empty()) {
      const std::string& name = scenes[pick(static_cast<int>(scenes.size()))].second;
      engine_.scenes().load(name);
      engine_.step();
      engine_.step();
      ++loads;
      return "load " + name;
    }
  }
  // Also reached when the chosen action found no target, so each call advances the engine by at
  // least one frame. max_wait_frames must be at least 1.
  int frames = 1 + pick(weights_.max_wait_frames);
  for (int i = 0; i < frames; ++i) engine_.step();
  ++waits;
  last_wait_frames = frames;
  return "wait " + std::to_string(frames) + " frames";
}

}  // namespace reliability
