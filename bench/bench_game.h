#pragma once
// The whole game on in-memory services at the fixed step, as the benchmarks drive it: the
// registered scenes with the shipped data and the analytics SDK, no window, no network.
#include <string>

#include "engine/engine.h"
#include "scenes/scene_list.h"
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
  engine::Engine eng{engine::Services{.store = &store, .log = &log}, 1};
  sdk::analytics::Analytics analytics;

  BenchGame() {
    sdk::analytics::install(eng, analytics);
    scenes::register_scenes(eng.scenes(), scenes::default_data_dir());
  }
  // Loads a scene and runs until it has had its first frame.
  void load(const std::string& scene) {
    eng.scenes().load(scene);
    eng.step();
    eng.step();
  }
  void tap(const std::string& name) {
    if (auto* o = eng.find(name)) eng.tap(*o);
    eng.step();
  }
};

}  // namespace bench
