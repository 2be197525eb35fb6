/*
 * Decides how each simulated ad request ends and after what latency, and reads the settings behind
 * those answers from data. A decision starts from the unit's settings, or the default ones, and
 * lets scripts and overrides replace them in a fixed order of precedence. Each decision is also
 * logged for later inspection. One mutex guards the scripts, overrides, failure counts and log, so
 * they can be changed from one thread while requests are decided on another.
 */
#include "sdk/ads/simulated_network.h"

#include "engine/data.h"

#include <nlohmann/json.hpp>

namespace sdk::ads {

namespace {

constexpr double kMaxLatency = 600;
constexpr std::size_t kKeptRequests = 1000;  // enough for a long session, bounded for the demo

// The match is exact and case-sensitive; any other text is reported against the field's path.
AdapterState read_state(const engine::DataFile& f, const std::string& field) {
  const std::string s = f.text(field);
  if (s == "Ready") return AdapterState::Ready;
  if (s == "NotReady") return AdapterState::NotReady;
  f.fail(field, "must be \"Ready\" or \"NotReady\", not \"" + s + "\"");
  return AdapterState::NotReady;
}

}  // namespace

// The values fill the struct by position, so their order must follow the declaration: fill,
// latency, failures.
UnitSettings UnitSettings::from_data(const engine::DataFile& f, const std::string& field) {
  return {f.boolean(field + ".fill"), f.number(field + ".latency", 0, kMaxLatency),
          f.integer(field + ".failures", 0, 1000)};
}

SdkSettings SdkSettings::from_data(const engine::DataFile& f, const std::string& field) {
  SdkSettings s;
  const std::string p = field + ".";
  s.init_latency = f.number(p + "init_latency", 0, kMaxLatency);
  s.test_id_prefix = f.text(p + "test_id_prefix");
  if (s.test_id_prefix.empty()) f.fail(p + "test_id_prefix", "must not be empty");
  const auto& list = f.node(p + "adapters");
  if (!list.is_array() || list.empty()) f.fail(p + "adapters", "must be a list of adapters");
  // The settings start with a built-in adapter; clearing it makes the list from data replace it
  // instead of adding to it.
  s.adapters.adapters.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // List entries are addressed by index within the path, so for a field "ads" the first class is
    // read from "ads.adapters.0.class".
    const std::string a = p + "adapters." + std::to_string(i) + ".";
    s.adapters.adapters.push_back(
        {f.text(a + "class"), {read_state(f, a + "state"), f.text(a + "description")}});
  }
  s.default_unit = UnitSettings::from_data(f, p + "default_unit");
  const std::string d = p + "durations.";
  // The lower bound keeps durations above zero; a zero-length ad would count as watched to the end
  // the moment it appeared.
  s.durations.interstitial = f.number(d + "interstitial", 0.5f, 300);
  s.durations.rewarded = f.number(d + "rewarded", 0.5f, 300);
  s.durations.rewarded_interstitial = f.number(d + "rewarded_interstitial", 0.5f, 300);
  s.durations.app_open = f.number(d + "app_open", 0.5f, 300);
  return s;
}

const char* to_string(Outcome o) {
  // Indexed by the enum's value, so the names must keep the order of Outcome.
  static const char* const names[] = {"Fill", "NoFill", "NoNetwork"};
  return names[static_cast<int>(o)];
}

std::optional<LoadAdError> Decision::error() const {
  switch (outcome) {
    case Outcome::Fill:
      return std::nullopt;
    case Outcome::NoFill:
      return LoadAdError{LoadAdError::NoFill, "ads.standin", "No fill."};
    case Outcome::NoNetwork:
      return LoadAdError{LoadAdError::NetworkError, "ads.standin", "No network connection."};
  }
  return std::nullopt;
}

// Settings are copied, so later changes to the caller's object do not reach the network.
SimulatedNetwork::SimulatedNetwork(const SdkSettings& s)
    : test_prefix_(s.test_id_prefix), default_(s.default_unit), units_(s.units) {}

// Every string starts with an empty prefix, so without the first test an empty one would turn all
// units into test units. No lock is needed, as the prefix is set only at construction; decide()
// calls this while holding the mutex.
bool SimulatedNetwork::is_test_id(const std::string& unit_id) const {
  return !test_prefix_.empty() && unit_id.starts_with(test_prefix_);
}

// The outcome comes from the first that applies: a scripted answer, the unit's fill override, the
// override for all units, the fixed fill of test ids, then the unit's own settings. Latency
// follows its own order: the scripted value, the one set for all units, the unit's.
Decision SimulatedNetwork::decide(const std::string& kind, const std::string& unit_id,
                                  bool reachable, const AdRequest& request) {
  std::lock_guard lock(mutex_);
  const bool test = is_test_id(unit_id);
  auto it = units_.find(unit_id);
  const UnitSettings unit = it != units_.end() ? it->second : default_;
  Decision d{Outcome::Fill, latency_all_.value_or(unit.latency)};

  // A used-up script leaves an empty queue in the map, hence the emptiness check before front().
  if (auto s = scripted_.find(unit_id); s != scripted_.end() && !s->second.empty()) {
    d.outcome = s->second.front().outcome;
    if (s->second.front().latency) d.latency = *s->second.front().latency;
    s->second.pop_front();
  } else if (auto o = fill_override_.find(unit_id); o != fill_override_.end()) {
    d.outcome = o->second ? Outcome::Fill : Outcome::NoFill;
  } else if (fill_all_) {
    d.outcome = *fill_all_ ? Outcome::Fill : Outcome::NoFill;
  } else if (!test) {
    // The count is seeded on the unit's first request to get this far and kept afterwards. With
    // failures at 2 and fill on, the answers run NoFill, NoFill, Fill; requests settled by a
    // script or override do not use up a failure.
    auto [left, fresh] = failures_left_.try_emplace(unit_id, unit.failures);
    if (left->second > 0) {
      --left->second;
      d.outcome = Outcome::NoFill;
    } else {
      d.outcome = unit.fill ? Outcome::Fill : Outcome::NoFill;
    }
  }
  // A device without a network gets nothing, whatever was scripted.
  if (!reachable) d.outcome = Outcome::NoNetwork;

  // The log drops its oldest entry when full, so the 1001st request pushes out the first.
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
  requests_.push_back({kind, unit_id, d.outcome, !request.non_personalised()});
  return d;
}

void SimulatedNetwork::script(const std::string& unit_id, Outcome outcome,
                              std::optional<double> latency) {
  std::lock_guard lock(mutex_);
  scripted_[unit_id].push_back({outcome, latency});
}

void SimulatedNetwork::set_fill(const std::string& unit_id, bool fill) {
  std::lock_guard lock(mutex_);
  fill_override_[unit_id] = fill;
}

void SimulatedNetwork::set_fill_all(bool fill) {
  std::lock_guard lock(mutex_);
  // Dropping the per-unit overrides lets the new value reach those units too. A later set_fill()
  // still wins for its unit, and scripted answers stay queued.
  fill_override_.clear();
  fill_all_ = fill;
}

// Latency set for all units and the remaining failure counts are left as they are.
void SimulatedNetwork::clear_overrides() {
  std::lock_guard lock(mutex_);
  fill_override_.clear();
  fill_all_.reset();
  scripted_.clear();
}

void SimulatedNetwork::set_latency_all(double seconds) {
  std::lock_guard lock(mutex_);
  // Negative values become 0, which is still a set value and so replaces the units' own latency.
  latency_all_ = seconds < 0 ? 0 : seconds;
}

std::vector<RequestRecord> SimulatedNetwork::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> SimulatedNetwork::requested_units() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& r : requests_) out.push_back(r.unit_id);
  return out;
}

void SimulatedNetwork::clear_requests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace sdk::ads
