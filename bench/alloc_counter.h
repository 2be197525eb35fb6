#pragma once
// Heap allocations made by this thread, counted by the benchmark binary's own operator new, so
// that a benchmark can report how many one frame makes.
#include <cstdint>

namespace bench {

std::uint64_t allocations();

// Allocations made on this thread since construction.
class AllocationCount {
 public:
  AllocationCount() : start_(allocations()) {}
  double since() const { return static_cast<double>(allocations() - start_); }

 private:
  std::uint64_t start_;
};

}  // namespace bench
