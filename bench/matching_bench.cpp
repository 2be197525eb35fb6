// One frame of the endless mode mid-play: a lifted run in flight (no events: no allocation), and
// the frame that pays a match and refills the emptied slots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "alloc_counter.h"
#include "bench_game.h"
#include "board/solver.h"
#include "board/stack_rules.h"
#include "core/keys.h"
#include "matching/manager.h"
#include "scenes/scene_list.h"

namespace {

namespace keys = core::keys;
using Clock = std::chrono::steady_clock;

// Keeps the gift panel, the new-cap panel, the slot prompt and the ad break from opening, so
// that every timed frame is play.
void keep_panels_away(bench::BenchGame& g) {
  g.store.set(keys::Coin, 1);
  g.store.set(keys::AdBreak, 0);
  if (auto* m = matching::Manager::ins; m && m->NewCoinBar) m->NewCoinBar->set_fill(0);
}

// A legal move, preferring one that empties a slot (so that the match refills it).
std::optional<board::Move> pick_move() {
  auto& m = *matching::Manager::ins;
  board::Stacks stacks;
  for (auto& r : m.report_slots()) stacks.push_back(r.caps);
  auto same = [&](int a, int b) { return m.TotalMaterial->same(a, b); };
  std::optional<board::Move> any;
  for (board::Move mv : board::legal_moves(stacks, same)) {
    const auto& from = stacks[static_cast<std::size_t>(mv.from)];
    const auto& to = stacks[static_cast<std::size_t>(mv.to)];
    const bool empties = board::lift_run(from, same) == static_cast<int>(from.size()) ||
                         board::removal_run(to, from.front(), same) == static_cast<int>(to.size());
    if (empties) return mv;
    if (!any) any = mv;
  }
  return any;
}

// Lifts and drops a run; false when the board has no move (a deal is played instead).
bool start_move(bench::BenchGame& g) {
  keep_panels_away(g);
  auto mv = pick_move();
  if (!mv) {
    g.tap("DealBtn");
    g.eng.run_for(1.3);
    return false;
  }
  g.tap("Slot[" + std::to_string(mv->from) + "]");
  g.tap("Slot[" + std::to_string(mv->to) + "]");
  return (matching::Manager::ins && matching::Manager::ins->movecap());
}

void report_allocations(benchmark::State& state, double allocations) {
  state.counters["allocs/frame"] =
      benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

void BM_MatchingFrameRunInFlight(benchmark::State& state) {
  bench::BenchGame g;
  bench::start_matching(g);
  double allocations = 0;
  auto pure_flight = [&] {
    return (matching::Manager::ins && matching::Manager::ins->movecap()) && g.quiet_next_frame();
  };
  for (auto _ : state) {
    while (!pure_flight())
      if ((matching::Manager::ins && matching::Manager::ins->movecap()) || g.eng.next_timer() < 1.0)
        g.eng.step();  // the move's removal and reward steps
      else
        start_move(g);
    bench::AllocationCount count;
    auto t0 = Clock::now();
    g.eng.step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    allocations += count.since();
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_MatchingFrameRunInFlight)->UseManualTime();

// The frame whose reward step pays the match, refills the emptied slots and updates the bar.
void BM_MatchingFrameWithRefill(benchmark::State& state) {
  bench::BenchGame g;
  bench::start_matching(g);
  double allocations = 0;
  for (auto _ : state) {
    while (!start_move(g)) {
    }
    const int before = g.store.get(keys::MatchCap);
    double took = 0, allocated = 0;
    for (int f = 0; f < 120 && g.store.get(keys::MatchCap) == before; ++f) {
      bench::AllocationCount count;
      auto t0 = Clock::now();
      g.eng.step();
      took = std::chrono::duration<double>(Clock::now() - t0).count();
      allocated = count.since();
    }
    state.SetIterationTime(took);
    allocations += allocated;
    g.eng.run_for(0.1);  // the removed caps and the feedback settle
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_MatchingFrameWithRefill)->UseManualTime();

}  // namespace
