/*
 * Answers whether the machine is on a LAN, on carrier data or offline by scanning the network
 * interface folders. A forced state wins outright; otherwise the last scan is reused until it is
 * older than the refresh interval, and the calling thread then rescans. Override, cached answer
 * and read time are separate atomics, so no lock is taken.
 */
#include "platform/reachability.h"

#include <array>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// Mobile-data modems: USB/PCIe modems (wwan, wwp...), ppp dial-ups, Qualcomm rmnet.
constexpr std::array<std::string_view, 4> kCarrierPrefixes = {"wwan", "wwp", "ppp", "rmnet"};
// Halved so that `now - kNeverRead` cannot overflow, yet still exceeds any ordinary refresh
// interval and forces the first scan.
constexpr std::int64_t kNeverRead = std::numeric_limits<std::int64_t>::min() / 2;

std::string first_word(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;  // reading `carrier` of a down interface fails; that leaves the word empty
  return word;
}

// Tunnels and ppp links often report operstate "unknown" yet carry traffic; carrier tells.
bool is_up(const std::filesystem::path& interface) {
  return first_word(interface / "operstate") == "up" || first_word(interface / "carrier") == "1";
}

// Matches by prefix: "wwan0" counts as carrier, "wlan0" does not.
bool is_carrier(std::string_view name) {
  for (auto prefix : kCarrierPrefixes)
    if (name.starts_with(prefix)) return true;
  return false;
}

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SystemNetwork::SystemNetwork(std::filesystem::path interfaces, std::chrono::milliseconds refresh)
    : interfaces_(std::move(interfaces)),
      refresh_ns_(std::chrono::duration_cast<std::chrono::nanoseconds>(refresh).count()),
      read_at_ns_(kNeverRead) {}

engine::Reachability SystemNetwork::read_interfaces() const {
  bool carrier = false;
  std::error_code error;
  std::filesystem::directory_iterator it(interfaces_, error), end;
  // A missing folder skips the loop and gives None; an error midway keeps what was found so far.
  for (; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name == "lo" || !is_up(it->path())) continue;
    if (!is_carrier(name)) return engine::Reachability::Lan;  // the better link wins
    carrier = true;
  }
  return carrier ? engine::Reachability::Carrier : engine::Reachability::None;
}

engine::Reachability SystemNetwork::reachability() const {
  if (int forced = override_.load(); forced != kNoOverride)
    return static_cast<engine::Reachability>(forced);
  std::int64_t now = steady_ns();
  if (now - read_at_ns_.load() >= refresh_ns_) {
    // Stored before the time, so a thread that sees the new time also sees this answer.
    cached_.store(static_cast<int>(read_interfaces()));
    read_at_ns_.store(now);
  }
  return static_cast<engine::Reachability>(cached_.load());
}

void SystemNetwork::set_override(std::optional<engine::Reachability> state) {
  // Clearing the override may bring back a cached answer that is still fresh.
  override_.store(state ? static_cast<int>(*state) : kNoOverride);
}

std::optional<engine::Reachability> SystemNetwork::override_state() const {
  int forced = override_.load();
  if (forced == kNoOverride) return std::nullopt;
  return static_cast<engine::Reachability>(forced);
}

}  // namespace platform
