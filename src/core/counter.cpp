/*
 * Works out a counter's new value in a wider-than-int check first, then applies the floor, and
 * ChangeCounter stores the result.
 */
#include "core/counter.h"

#include <algorithm>
#include <limits>

#include "engine/services.h"

namespace core {

int AddClamped(int value, int by) {
  int sum = 0;
  if (__builtin_add_overflow(value, by, &sum))
    return by > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

int Changed(int value, int by, Floor floor) {
  int sum = AddClamped(value, by);
  // From 5, a change of -8 gives 0; from -3, a change of -2 leaves -3.
  if (floor == Floor::Zero && by < 0 && sum < 0) return std::min(value, 0);
  return sum;
}

int ChangeCounter(engine::Store& store, std::string_view key, int by, Floor floor) {
  int v = Changed(store.get(key), by, floor);
  store.set(key, v);
  return v;
}

}  // namespace core
