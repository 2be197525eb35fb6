#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness, seeded by the host so that runs can be repeated.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Uniform integer in [min, max); min when the range is empty.
  int range(int min, int max);
  // Uniform float in [min, max].
  float range(float min, float max);

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
