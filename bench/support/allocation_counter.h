#pragma once
// Every heap allocation of a benchmark program counted (operator new is
// replaced), so that a benchmark can report how many happened inside its
// timed loop: none should.

#include <benchmark/benchmark.h>

#include <cstddef>

namespace velmora::bench {

// Allocations by operator new since the program started.
size_t heapAllocations();

// Made just before a timed loop; report() after it sets the counter
// "allocations" to the allocations in between.
class AllocationsInLoop {
  public:
    void report(benchmark::State& state) const {
        state.counters["allocations"] = static_cast<double>(heapAllocations() - before_);
    }

  private:
    size_t before_ = heapAllocations();
};

} // namespace velmora::bench
