#include "platform/system_clock.h"

#include <chrono>

namespace platform {

std::int64_t SystemClock::utc_now_ms() const {
  // system_clock counts Unix time (UTC, no leap seconds) since C++20.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
