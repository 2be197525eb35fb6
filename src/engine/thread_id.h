#pragma once
// Which thread the caller is on, as a number, for code that must tell the main thread from an
// executor's. Without threads (the browser build) every caller is on the one thread.
#include <cstdint>

namespace engine {

using ThreadId = std::uint64_t;
ThreadId this_thread_id();

}  // namespace engine
