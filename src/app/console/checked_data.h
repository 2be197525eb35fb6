#pragma once
// The desktop's front ends stop on bad data: the game's loaders hand the error back as a value,
// and these turn it into the exception main() reports in one line, with exit code 2.
#include <utility>

#include "engine/data.h"

namespace app {

template <class T>
T checked(engine::Loaded<T> loaded) {
  if (!loaded) throw loaded.error();
  return std::move(*loaded);
}

inline void checked(const engine::DataCheck& check) {
  if (check) throw *check;
}

}  // namespace app
