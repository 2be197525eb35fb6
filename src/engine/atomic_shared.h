#pragma once
// A shared pointer read and replaced whole from any thread, as std::atomic<std::shared_ptr>
// does, in a form every build has (the browser's C++ library lacks that one): the swaps are
// short and locked, and what a swap lets go of is released after the lock.
#include <memory>
#include <mutex>
#include <utility>

#include "engine/mutex.h"

namespace engine {

template <class T>
class AtomicShared {
 public:
  AtomicShared() = default;
  explicit AtomicShared(std::shared_ptr<T> value) : value_(std::move(value)) {}
  AtomicShared(const AtomicShared&) = delete;
  AtomicShared& operator=(const AtomicShared&) = delete;

  std::shared_ptr<T> load() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void store(std::shared_ptr<T> value) { exchange(std::move(value)); }
  std::shared_ptr<T> exchange(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }
  // Replaces the value with `desired` if it is still `expected`; else `expected` becomes it.
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::shared_ptr<T> replaced;  // declared before the lock: released after it
    std::lock_guard lock(mutex_);
    if (value_ != expected) {
      expected = value_;
      return false;
    }
    replaced = std::exchange(value_, std::move(desired));
    return true;
  }

 private:
  mutable Mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace engine
