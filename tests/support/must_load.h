#pragma once
// Data a test counts on, the shipped files mostly: a failure names the file and stops the
// program, as the game's own start-up would.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/data.h"

template <class T>
T must_load(engine::Loaded<T> loaded) {
  if (!loaded) {
    std::fprintf(stderr, "test data: %s\n", loaded.error().what());
    std::abort();
  }
  return std::move(*loaded);
}

inline void must_load(const engine::DataCheck& check) {
  if (check) {
    std::fprintf(stderr, "test data: %s\n", check->what());
    std::abort();
  }
}
