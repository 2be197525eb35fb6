#pragma once
// The stand-in ad network's answers: per ad-unit id whether a request fills, after what latency,
// and how many requests fail first. Settings come from data; tests and the console script them
// on top. Test ids always fill unless a test or the console says otherwise.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/mutex.h"
#include "sdk/ads/ad_types.h"

namespace engine {
class DataFile;
}

namespace sdk::ads {

struct UnitSettings {
  bool fill = true;
  double latency = 1.0;  // seconds on the SDK's clock
  int failures = 0;      // requests that fail before the unit starts filling

  // Reads {"fill", "latency", "failures"} at `field`; what is wrong fails `file`.
  static UnitSettings from_data(const engine::DataFile& file, const std::string& field);
};

struct Durations {
  double interstitial = 5;
  double rewarded = 15;
  double rewarded_interstitial = 15;
  double app_open = 5;
};

struct SdkSettings {
  double init_latency = 0.5;
  InitializationStatus adapters{{{"ads.standin.MobileAds", {AdapterState::Ready, "Ready"}}}};
  std::string test_id_prefix = "ca-app-pub-0000000000000000/";
  UnitSettings default_unit;
  std::map<std::string, UnitSettings, std::less<>> units;  // by ad-unit id; others get the default
  Durations durations;

  // Reads the object at `field` of `file` (all but `units`, which are keyed by ad-unit id and
  // filled by whoever knows the ids); throws engine::DataError naming what is wrong.
  static SdkSettings from_data(const engine::DataFile& file, const std::string& field);
};

enum class Outcome { Fill, NoFill, NoNetwork };
const char* to_string(Outcome o);

struct Decision {
  Outcome outcome = Outcome::Fill;
  double latency = 0;
  std::optional<LoadAdError> error() const;
};

// One load request as the network saw it, for tests and the console.
struct RequestRecord {
  std::string kind;  // "interstitial", "rewarded", "banner", "app_open", "rewarded_interstitial"
  std::string unit_id;
  Outcome outcome;
  bool personalised = true;  // false: the request asked for non-personalised ads
};

class SimulatedNetwork {
 public:
  explicit SimulatedNetwork(const SdkSettings& settings);

  bool is_test_id(const std::string& unit_id) const;
  // Decides one request and records it, with what the request asked for. `reachable` is the
  // device's network state now.
  Decision decide(const std::string& kind, const std::string& unit_id, bool reachable,
                  const AdRequest& request = {});

  // Scripting, any thread. A scripted outcome is used by the next request of that unit only.
  void script(const std::string& unit_id, Outcome outcome, std::optional<double> latency = {});
  void set_fill(const std::string& unit_id, bool fill);  // until cleared
  void set_fill_all(bool fill);
  void clear_overrides();
  void set_latency_all(double seconds);

  std::vector<RequestRecord> requests() const;
  std::vector<std::string> requested_units() const;
  void clear_requests();

 private:
  struct Scripted {
    Outcome outcome;
    std::optional<double> latency;
  };
  mutable engine::Mutex mutex_;
  std::string test_prefix_;
  UnitSettings default_;
  std::map<std::string, UnitSettings, std::less<>> units_;
  std::map<std::string, int, std::less<>> failures_left_;
  std::map<std::string, std::deque<Scripted>, std::less<>> scripted_;
  std::map<std::string, bool, std::less<>> fill_override_;
  std::optional<bool> fill_all_;
  std::optional<double> latency_all_;
  std::vector<RequestRecord> requests_;
};

}  // namespace sdk::ads
