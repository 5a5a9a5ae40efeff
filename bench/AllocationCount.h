#pragma once

#include <cstddef>

// The benchmarks' count of heap allocations (the replaceable global operator new of the benchmark
// program counts while counting is on). Main thread only.
namespace fd::bench {

// Zero, and counting on.
void StartCountingAllocations();
// Counting off and on again without losing the count (set-up between measured frames).
void PauseCountingAllocations();
void ResumeCountingAllocations();
// Counting off; the allocations counted since the start.
std::size_t CountedAllocations();

}  // namespace fd::bench
