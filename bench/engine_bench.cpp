// Frame costs of the engine itself and of the store's end-of-frame commit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/amount.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "platform/sqlite_store.h"

namespace {

// Roughly the object count of a play scene: slots, caps, panels, labels and buttons.
constexpr int kObjects = 300;

class Spinner : public engine::Component {
 public:
  std::string_view type_name() const override { return "Spinner"; }
  void update(float dt) override { object().rotation.z += 90 * dt; }
};

void build_busy_scene(engine::Engine& eng) {
  eng.scenes().add("Busy", 0, [](engine::Scene& s) {
    auto& root = s.create("Root");
    for (int i = 0; i < kObjects; ++i) {
      auto& o = s.create(std::to_string(i), &root);
      if (i % 3 == 0) o.add<Spinner>();
      if (i % 5 == 0) o.add<engine::Label>().text = "label";
      if (i % 7 == 0) o.add<engine::TapTarget>();
    }
  });
  eng.scenes().load("Busy");
  eng.step();
  eng.step();
}

void BM_EngineSteadyFrame(benchmark::State& state) {
  engine::Engine eng;
  build_busy_scene(eng);
  for (auto _ : state) eng.step();
}
BENCHMARK(BM_EngineSteadyFrame);

void BM_FrameCommittingStoreWrites(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "capsort_bench_store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::RecordingLog log;
  {
    platform::SqliteStore store(dir / "progress.db", log);
    engine::Engine eng(engine::Services{.store = &store});
    build_busy_scene(eng);
    int coins = 0;
    for (auto _ : state) {
      // A match: coins, the match count and the ad-break counter change in one frame.
      store.set("Coin", coins += 200);
      store.set("SortingMatchCap", coins / 200);
      store.set("AdBreak", coins % 14);
      eng.step();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameCommittingStoreWrites);

void BM_FormatAmount(benchmark::State& state) {
  int v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::FormatAmount(v));
    v = v * 7 + 12345;
  }
}
BENCHMARK(BM_FormatAmount);

}  // namespace

BENCHMARK_MAIN();
