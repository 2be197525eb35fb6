#pragma once
#include <cstdint>

namespace engine {

// Frame timing. `time` and `delta` are scaled by `scale`; the unscaled ones are not.
struct Time {
  double time = 0;
  double unscaled_time = 0;
  float delta = 0;
  float unscaled_delta = 0;
  float scale = 1;
  std::uint64_t frame = 0;
};

// The step of the headless console and of the tests.
inline constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace engine
