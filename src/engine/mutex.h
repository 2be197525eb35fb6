#pragma once
// The lock of state shared with an executor's jobs, taken with std::lock_guard. Where the
// platform has no threads (the browser build) nothing runs alongside, and the lock costs nothing.
#include <mutex>

namespace engine {

#if CAPSORT_NO_THREADS
class Mutex {
 public:
  void lock() {}
  void unlock() {}
  bool try_lock() { return true; }
};
#else
using Mutex = std::mutex;
#endif

}  // namespace engine
