/*
 * Takes the machine's memory total from a meminfo-style file once, at construction, and answers
 * later queries with that number unless an override is in force.
 */
#include "platform/system_memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace platform {
namespace {

constexpr std::int64_t kKbPerMb = 1024;

// "MemTotal:       16318112 kB" -> 15935.
int read_total_mb(const std::filesystem::path& meminfo) {
  std::ifstream in(meminfo);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::int64_t kb = 0;
    if (!(fields >> name >> kb) || name != "MemTotal:" || kb < 0) continue;
    return static_cast<int>(std::min<std::int64_t>(kb / kKbPerMb, std::numeric_limits<int>::max()));
  }
  return 0;
}

}  // namespace

SystemMemory::SystemMemory(const std::filesystem::path& meminfo)
    : measured_mb_(read_total_mb(meminfo)) {}

int SystemMemory::total_mb() const {
  // Loaded once, so the test and the returned value agree even if another thread changes the
  // override in between.
  int forced = override_.load();
  return forced == kNoOverride ? measured_mb_ : forced;
}

}  // namespace platform
