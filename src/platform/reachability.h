#pragma once
// Network reachability as Linux sees it, read from /sys/class/net, with a run-time override
// (the console and the tests play offline or on carrier data at will).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/services.h"

namespace platform {

class SystemNetwork : public engine::Network {
 public:
  // `interfaces` is where the interface folders live; `refresh` is how long a reading is reused.
  explicit SystemNetwork(std::filesystem::path interfaces = "/sys/class/net",
                         std::chrono::milliseconds refresh = std::chrono::seconds(1));

  // Any thread may call these.
  engine::Reachability reachability() const override;
  void set_override(std::optional<engine::Reachability> state);
  std::optional<engine::Reachability> override_state() const;

  // What the interfaces say right now, without the cache or the override.
  engine::Reachability read_interfaces() const;

 private:
  static constexpr int kNoOverride = -1;

  std::filesystem::path interfaces_;
  std::int64_t refresh_ns_;
  std::atomic<int> override_{kNoOverride};
  // Two threads refreshing at once both read the folder and store the same answer: harmless.
  mutable std::atomic<int> cached_{static_cast<int>(engine::Reachability::None)};
  mutable std::atomic<std::int64_t> read_at_ns_;
};

}  // namespace platform
