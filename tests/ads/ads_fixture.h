#pragma once
// A game with nothing but the ad manager, on in-memory services and the stand-in SDK with one
// latency for every ad unit, so a test knows in which frame each answer arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "core/keys.h"
#include "scenes/scene_list.h"
#include "support/must_load.h"
#include "support/test_game.h"

namespace ads_test {

using ads::AdmobAdsManager;
using ads::AdmobId;
using sdk::ads::Outcome;

inline constexpr double kLatency = 1.0;      // every ad unit answers after this long
inline constexpr double kInitLatency = 0.5;  // the SDK's initialisation

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdmobAdsManager::ResetProcessState();
    config = must_load(ads::LoadAdsConfig(scenes::default_data_dir()));
    config.network.units.clear();
    config.network.default_unit = {true, kLatency, 0};
    config.network.init_latency = kInitLatency;
  }
  void TearDown() override {
    AdmobAdsManager::ResetProcessState();
    ads::WaitingPanels::rewarded_loading = panels_.rewarded_loading;
    ads::WaitingPanels::interstitial_matching = panels_.interstitial_matching;
    ads::WaitingPanels::interstitial_sorting = panels_.interstitial_sorting;
  }

  // The host's SDK from the test's settings, then the manager's scene and its first frame; the
  // SDK is still initialising.
  void Create() {
    // A returning player who has answered the consent screen: requests go out from the start.
    if (answered_consent) game.eng.store().set(core::keys::ConsentAd, 1);
    host_sdk =
        std::make_unique<sdk::ads::MobileAds>(game.eng.main_queue(), game.network, config.network);
    game.eng.provide(host_sdk.get());
    game.eng.scenes().add("AdsTest", 90, [this](engine::Scene& s) {
      manager = ads::CreateAdManagerObject(s, config);
    });
    game.load("AdsTest");
    sdk = &manager->sdk();
  }
  // Creates the manager and waits until initialisation has been handed to the main thread.
  void Start() {
    Create();
    Run(kInitLatency + 0.1);
  }
  void Run(double seconds) { game.eng.run_for(seconds); }
  // Long enough for one answer and the action it hands to the main thread.
  void Answer() { Run(kLatency + 0.1); }

  const AdmobId& Ids() const { return *manager->ADMOB_ID; }
  void Script(std::string AdmobId::*id, Outcome o) { sdk->network().script(Ids().*id, o); }
  int Requests(std::string AdmobId::*id) const {
    const auto units = sdk->network().requested_units();
    return static_cast<int>(std::count(units.begin(), units.end(), Ids().*id));
  }
  int TotalRequests() const { return static_cast<int>(sdk->network().requests().size()); }
  int Lines(const std::string& line) const {
    const auto all = game.log.lines();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
  int LinesStartingWith(const std::string& prefix) const {
    const auto all = game.log.lines();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
  }
  // Position of the first line equal to `line` in the log, -1 when absent.
  int IndexOf(const std::string& line) const {
    const auto all = game.log.lines();
    auto it = std::find(all.begin(), all.end(), line);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }

  TestGame game;
  ads::AdsConfig config;
  bool answered_consent = true;  // false: a first launch, the consent screen not yet answered
  std::unique_ptr<sdk::ads::MobileAds> host_sdk;  // goes before the game, as a host's does

  AdmobAdsManager* manager = nullptr;
  sdk::ads::MobileAds* sdk = nullptr;

 private:
  struct Panels {
    float* (*rewarded_loading)() = ads::WaitingPanels::rewarded_loading;
    float* (*interstitial_matching)() = ads::WaitingPanels::interstitial_matching;
    float* (*interstitial_sorting)() = ads::WaitingPanels::interstitial_sorting;
  } panels_;  // the real look-ups, put back after each test
};

}  // namespace ads_test
