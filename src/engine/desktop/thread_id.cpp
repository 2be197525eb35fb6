#include "engine/thread_id.h"

#include <atomic>

namespace engine {

ThreadId this_thread_id() {
  // Numbered on first use: unlike a hash of std::thread::id, two threads never share a number.
  static std::atomic<ThreadId> next{1};
  thread_local const ThreadId mine = next++;
  return mine;
}

}  // namespace engine
