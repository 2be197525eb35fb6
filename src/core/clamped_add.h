#pragma once
// Arithmetic on stored integers that cannot overflow: a store written by an older build or by
// hand may hold any 32-bit value, and "Coin" + 200 on 2147483647 must not wrap to a debt.
#include <limits>

namespace core {

// value + by, held at the 32-bit limits.
inline int AddClamped(int value, int by) {
  int sum = 0;
  if (__builtin_add_overflow(value, by, &sum))
    return by > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

}  // namespace core
