#pragma once
// The whole game on in-memory services at the fixed step, as the benchmarks drive it: the
// registered scenes with the shipped data, the analytics and ads SDKs, no window, offline.
// The start-up scene runs first, as in the game, so that the ad manager it creates (kept across
// scene changes) is part of every frame timed.
#include <cstdlib>
#include <memory>
#include <string>

#include "ads/admob_ads_manager.h"
#include "ads/admob_config.h"
#include "ads/admob_ga_events.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "scenes/scene_list.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/analytics_service.h"

namespace bench {

// Log lines cost their formatting in the game; keeping them would grow without bound here.
class DiscardingLog : public engine::Log {
 public:
  void write(std::string_view) override {}
};

struct BenchGame {
  engine::MemoryStore store;
  DiscardingLog log;
  engine::FakeNetwork network;
  engine::Engine eng{engine::Services{.store = &store, .log = &log, .network = &network}, 1};
  sdk::analytics::Analytics analytics;
  std::unique_ptr<sdk::ads::MobileAds> ads_sdk;

  BenchGame() {
    // Offline, as the demo plays: no ad loads whose answers would land as events mid-benchmark.
    network.state = engine::Reachability::None;
    sdk::analytics::install(eng, analytics);
    if (scenes::register_scenes(eng.scenes(), scenes::default_data_dir())) std::abort();
    ads::AdmobAdsManager::ResetProcessState();
    ads_sdk = std::make_unique<sdk::ads::MobileAds>(
        eng.main_queue(), network, ads::LoadAdsConfig(scenes::default_data_dir())->network);
    eng.provide(ads_sdk.get());
    ads::Logging::Attach(&eng);
    load(core::scenes::kStartUp);
  }
  ~BenchGame() { ads::Logging::Attach(nullptr); }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Loads a scene and runs until it has had its first frame.
  void load(const std::string& scene) {
    eng.scenes().load(scene);
    eng.step();
    eng.step();
  }
  // True when the next frame has no event: no sequence or delayed call due, no SDK job due and
  // nothing queued for the main thread.
  bool quiet_next_frame() {
    const double soon = 1.5 * engine::kFixedStep;
    const double sdk = ads_sdk->next_due();
    return eng.next_timer() > soon && (sdk < 0 || sdk > soon) && eng.main_queue().empty();
  }
  void tap(const std::string& name) {
    if (auto* o = eng.find(name)) eng.tap(*o);
    eng.step();
  }
};

// A sorting level with its first six slots open (the busiest play the mode has at level 28),
// after the analytics check that every screen starts has answered (a frame with an event).
inline void start_sorting_level(BenchGame& g, int level) {
  namespace keys = core::keys;
  g.store.set(keys::SortingLevelIndex, level);
  for (int s = 0; s <= 5; ++s) g.store.set(keys::SlotSortingIndex[s], 1);
  g.store.set(keys::SortingMaterialPref, 8);
  g.load(core::scenes::kSorting);
  g.analytics.wait_idle();
  g.eng.step();
}

// The endless mode with every slot open: the widest board the mode has.
inline void start_matching(BenchGame& g) {
  namespace keys = core::keys;
  matching::Manager::ResetStatics();
  g.store.set(keys::GridLayout, 11);
  for (std::size_t s = 0; s < keys::SlotIndex.size(); ++s) g.store.set(keys::SlotIndex[s], 1);
  g.store.set(keys::MaterialPref, 8);
  g.load(core::scenes::kMatching);
  g.analytics.wait_idle();
  g.eng.step();
}

}  // namespace bench
