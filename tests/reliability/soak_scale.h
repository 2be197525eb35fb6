#pragma once
// How much longer the soak runs than the suite's short, seeded run: CAPSORT_SOAK=N multiplies
// the rounds (make soak sets it); unset, 1.
#include <cstdlib>

namespace reliability {

inline int soak_scale() {
  const char* s = std::getenv("CAPSORT_SOAK");
  int n = s ? std::atoi(s) : 1;
  return n > 0 ? n : 1;
}

}  // namespace reliability
