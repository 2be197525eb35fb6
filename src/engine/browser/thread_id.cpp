/*
 * Gives every caller the same number, 1, whichever thread asks.
 */
#include "engine/thread_id.h"

namespace engine {

ThreadId this_thread_id() {
  return 1;
}

}  // namespace engine
