// The stand-in network's answers: data, scripts, overrides, test ids and a device offline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data.h"
#include "sdk/ads/simulated_network.h"

namespace {

using sdk::ads::Outcome;
using sdk::ads::SdkSettings;
using sdk::ads::SimulatedNetwork;

// Starts with the test_id_prefix that Settings sets, which makes it a test id; kLive does not.
constexpr const char* kTest = "test/1";
constexpr const char* kLive = "live/1";

// Unit values are fill, latency and failures, in that order. Only kLive has an entry of its own,
// so a test that needs particular data for kTest adds it to the returned copy.
SdkSettings Settings() {
  SdkSettings s;
  s.test_id_prefix = "test/";
  s.default_unit = {true, 1.0, 0};
  s.units[kLive] = {true, 2.5, 2};  // fails twice, then fills
  return s;
}

TEST(SdkNetwork, AUnitFailsItsFirstRequestsAndThenFillsAfterItsLatency) {
  SimulatedNetwork n(Settings());
  // All three requests go to one network because the failures are counted down across calls: with
  // failures at 2, requests one and two give NoFill and the third fills. The latency is 2.5 for
  // the failures too.
  for (Outcome expected : {Outcome::NoFill, Outcome::NoFill, Outcome::Fill}) {
    auto d = n.decide("banner", kLive, true);
    EXPECT_EQ(d.outcome, expected);
    EXPECT_EQ(d.latency, 2.5);
  }
  EXPECT_EQ(n.requested_units(), (std::vector<std::string>{kLive, kLive, kLive}));
}

TEST(SdkNetwork, TestIdsAlwaysFillWhateverTheirDataSays) {
  auto s = Settings();
  // Data that would refuse twice over, with fill off and three failures to come. The test id
  // overrides only the outcome; the 0.5 latency still applies.
  s.units[kTest] = {false, 0.5, 3};
  SimulatedNetwork n(s);
  EXPECT_TRUE(n.is_test_id(kTest));
  auto d = n.decide("banner", kTest, true);
  EXPECT_EQ(d.outcome, Outcome::Fill);
  EXPECT_EQ(d.latency, 0.5);
  EXPECT_FALSE(d.error());
}

// The two outcomes are those of successive requests for kTest, which tells a script used up by one
// request from an override that lasts.
struct ScriptCase {
  const char* name;
  void (*script)(SimulatedNetwork&);
  Outcome first, second;
};

// Untouched, kTest fills, so each NoFill here can only come from the script or override.
const ScriptCase kScripts[] = {
    {"OneScriptedRequest", [](SimulatedNetwork& n) { n.script(kTest, Outcome::NoFill); },
     Outcome::NoFill, Outcome::Fill},
    {"FillOffForOneUnit", [](SimulatedNetwork& n) { n.set_fill(kTest, false); }, Outcome::NoFill,
     Outcome::NoFill},
    {"FillOffForAll", [](SimulatedNetwork& n) { n.set_fill_all(false); }, Outcome::NoFill,
     Outcome::NoFill},
    {"OverridesCleared",
     [](SimulatedNetwork& n) {
       n.set_fill_all(false);
       n.clear_overrides();
     },
     Outcome::Fill, Outcome::Fill},
};

class SdkNetworkScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SdkNetworkScript, ScriptsAndOverridesWinOverTheData) {
  SimulatedNetwork n(Settings());
  GetParam().script(n);
  EXPECT_EQ(n.decide("banner", kTest, true).outcome, GetParam().first);
  EXPECT_EQ(n.decide("banner", kTest, true).outcome, GetParam().second);
}

// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SdkNetworkScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdkNetwork, NothingFillsWithoutANetwork) {
  SimulatedNetwork n(Settings());
  // Both the script and the test id call for a fill, so NoNetwork shows that being offline
  // outranks them.
  n.script(kTest, Outcome::Fill);
  auto d = n.decide("interstitial", kTest, false);
  EXPECT_EQ(d.outcome, Outcome::NoNetwork);
  ASSERT_TRUE(d.error());
  EXPECT_EQ(d.error()->code, sdk::ads::LoadAdError::NetworkError);
  EXPECT_EQ(d.error()->ToString(), "Code: 2, Message: No network connection., Domain: ads.standin");
}

TEST(SdkNetwork, SettingsComeFromDataAndABadFieldIsNamed) {
  auto root = nlohmann::json::parse(R"({"network": {
      "init_latency": 0.25, "test_id_prefix": "t/",
      "adapters": [{"class": "x.MobileAds", "state": "NotReady", "description": "Timeout"}],
      "default_unit": {"fill": false, "latency": 3, "failures": 1},
      "durations": {"interstitial": 4, "rewarded": 10, "rewarded_interstitial": 12,
                    "app_open": 3}}})");
  engine::DataFile good("ads.json", root);
  auto s = SdkSettings::from_data(good, "network");
  EXPECT_FALSE(good.error());
  EXPECT_EQ(s.init_latency, 0.25);
  ASSERT_EQ(s.adapters.adapters.size(), 1u);
  EXPECT_EQ(s.adapters.adapters[0].second.state, sdk::ads::AdapterState::NotReady);
  EXPECT_FALSE(s.default_unit.fill);
  EXPECT_EQ(s.durations.rewarded, 10);

  // One field goes bad and the rest stay valid, so the error can only be about this one.
  root["network"]["default_unit"]["latency"] = "slow";
  engine::DataFile bad("ads.json", root);
  // The result is dropped: a bad field is reported through the DataFile's error.
  SdkSettings::from_data(bad, "network");
  ASSERT_TRUE(bad.error()) << "accepted";
  EXPECT_NE(bad.error()->message.find("network.default_unit.latency"), std::string::npos)
      << bad.error()->message;
}

}  // namespace
