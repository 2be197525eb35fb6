// The board solver on the hardest level's starting board: of the 30 boards, the last level's
// (index 29) takes the solver longest.
#include <benchmark/benchmark.h>

#include "board/solver.h"
#include "sorting/level_table.h"

namespace {

board::Stacks level_board(int level) {
  board::Stacks out(6);
  for (const auto& f : sorting::level_row(level).board)
    out.at(static_cast<std::size_t>(f.slot)).assign(f.colours.begin(), f.colours.end());
  return out;
}

constexpr int kHardestLevel = 29;

void BM_SolverHardestLevel(benchmark::State& state) {
  const board::Stacks b = level_board(kHardestLevel);
  for (auto _ : state) benchmark::DoNotOptimize(board::solve(b));
}
BENCHMARK(BM_SolverHardestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
