// One frame of each play scene mid-play, and building each scene from its data. The frame
// benchmarks time only the frame itself (the taps that set the play up are left out) and count
// its heap allocations: a steady frame without events must make none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "alloc_counter.h"
#include "bench_game.h"
#include "board/solver.h"
#include "core/keys.h"
#include "scenes/scene_list.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace {

namespace keys = core::keys;
using Clock = std::chrono::steady_clock;

// The level with the most slots and caps in play.
constexpr int kBusyLevel = 27;

board::Stacks sorting_board() {
  board::Stacks out;
  for (auto& r : sorting::SortingManager::ins->report_slots()) out.push_back(r.caps);
  return out;
}

// Lifts a run and drops it on a matching slot, so that the caps fly until the match is made;
// false when the board has no move left.
bool start_flight(bench::BenchGame& g) {
  auto moves = board::legal_moves(sorting_board());
  if (moves.empty()) return false;
  g.tap("Slot[" + std::to_string(moves.front().from) + "]");
  g.tap("Slot[" + std::to_string(moves.front().to) + "]");
  return (sorting::SortingManager::ins && sorting::SortingManager::ins->movecap());
}

void report_allocations(benchmark::State& state, double allocations) {
  state.counters["allocs/frame"] =
      benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

// A frame while a lifted run flies to its target, the busiest thing the sorting screen does.
// Only frames without events are timed (no sequence, delayed call, SDK job or main-queue action
// due): the frame that removes the runs and pays the match is a frame with events.
void BM_SortingFrameRunInFlight(benchmark::State& state) {
  bench::BenchGame g;
  bench::start_sorting_level(g, kBusyLevel);
  double allocations = 0;
  auto pure_flight = [&] {
    return (sorting::SortingManager::ins && sorting::SortingManager::ins->movecap()) &&
           g.quiet_next_frame();
  };
  for (auto _ : state) {
    while (!pure_flight()) {
      if ((sorting::SortingManager::ins && sorting::SortingManager::ins->movecap())) {
        g.eng.step();
      } else if (!start_flight(g)) {
        bench::start_sorting_level(g, kBusyLevel);
      }
    }
    bench::AllocationCount count;
    auto t0 = Clock::now();
    g.eng.step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    allocations += count.since();
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_SortingFrameRunInFlight)->UseManualTime();

// A frame of the sorting screen while the player thinks: nothing lifted, nothing pending.
void BM_SortingSteadyFrame(benchmark::State& state) {
  bench::BenchGame g;
  bench::start_sorting_level(g, kBusyLevel);
  g.eng.run_for(6.0);  // the level banner and its delayed calls are done
  double allocations = 0;
  for (auto _ : state) {
    bench::AllocationCount count;
    g.eng.step();
    allocations += count.since();
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_SortingSteadyFrame);

// Each scene built from its data and set up, up to its first frame (the previous copy of it is
// torn down in the same load).
void BM_BuildScene(benchmark::State& state, const char* scene) {
  bench::BenchGame g;
  for (auto _ : state) g.load(scene);
}
BENCHMARK_CAPTURE(BM_BuildScene, startup, core::scenes::kStartUp);
BENCHMARK_CAPTURE(BM_BuildScene, menu, core::scenes::kMainMenu);
BENCHMARK_CAPTURE(BM_BuildScene, sorting, core::scenes::kSorting);
BENCHMARK_CAPTURE(BM_BuildScene, matching, core::scenes::kMatching);

// Reading and checking a scene's data files, what make_*_scene does before any object exists.
void BM_ReadSceneData(benchmark::State& state,
                      engine::Loaded<engine::SceneBuilder> (*make)(const std::filesystem::path&)) {
  const auto dir = scenes::default_data_dir();
  for (auto _ : state) benchmark::DoNotOptimize(make(dir));
}
BENCHMARK_CAPTURE(BM_ReadSceneData, startup, scenes::make_startup_scene);
BENCHMARK_CAPTURE(BM_ReadSceneData, menu, scenes::make_menu_scene);
BENCHMARK_CAPTURE(BM_ReadSceneData, sorting, scenes::make_sorting_scene);
BENCHMARK_CAPTURE(BM_ReadSceneData, matching, scenes::make_matching_scene);

}  // namespace
