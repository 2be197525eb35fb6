#pragma once
// Total system memory, read once from /proc/meminfo, with an override (the ads gate on it,
// and the console and the tests pick the side of the gate they want).
#include <atomic>
#include <filesystem>
#include <optional>

#include "engine/services.h"

namespace platform {

class SystemMemory : public engine::Memory {
 public:
  explicit SystemMemory(const std::filesystem::path& meminfo = "/proc/meminfo");

  int total_mb() const override;  // 0 when the system would not say
  void set_override(std::optional<int> mb) {
    override_.store(mb ? (*mb < 0 ? 0 : *mb) : kNoOverride);
  }
  int measured_mb() const { return measured_mb_; }

 private:
  static constexpr int kNoOverride = -1;

  int measured_mb_;
  std::atomic<int> override_{kNoOverride};
};

}  // namespace platform
