#pragma once
// Small value types shared by the engine, the game and the front ends.
#include <cstdint>

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

// Moves `from` towards `to` by at most `max_step`, never overshooting.
Vec3 move_towards(Vec3 from, Vec3 to, float max_step);
float distance(Vec3 a, Vec3 b);

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Colour, Colour) = default;
};

}  // namespace engine
