#pragma once
// A player who does anything the screen allows, at random: taps whatever has an enabled tap
// target, presses whatever button is shown and interactable, waits, and now and then goes to
// another scene. Seeded, so a finding can be played again.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace reliability {

struct PlayerWeights {
  int tap = 50;
  int press = 35;
  int wait = 12;
  int load_scene = 3;
  int max_wait_frames = 180;  // three seconds of the fixed step
};

class RandomPlayer {
 public:
  RandomPlayer(engine::Engine& engine, std::uint64_t seed, PlayerWeights w = {});

  // One action and the frames after it; returns what it did, for a failure message.
  std::string act();

  // Everything that can be tapped or pressed right now.
  std::vector<engine::Object*> tappable() const;
  std::vector<engine::Object*> pressable() const;

  int taps = 0, presses = 0, waits = 0, loads = 0;
  int last_wait_frames = 0;  // frames of the last action when it was a wait, else 0

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  engine::Engine& engine_;
  std::mt19937_64 random_;
  PlayerWeights weights_;
};

}  // namespace reliability
