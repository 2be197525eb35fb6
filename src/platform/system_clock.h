#pragma once
#include "engine/services.h"

namespace platform {

// The wall clock, in UTC milliseconds since the Unix epoch.
class SystemClock : public engine::Clock {
 public:
  std::int64_t utc_now_ms() const override;
};

}  // namespace platform
