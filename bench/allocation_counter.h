#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace lido {

// Every allocation the benchmark program makes through operator new, counted from its start.
uint64_t AllocationsSoFar();

// Counts the allocations between its construction and Report: placed right before a frame
// benchmark's timed loop, it tells how many allocations one frame makes.
class FrameAllocations {
 public:
  FrameAllocations() : start_(AllocationsSoFar()) {}
  void Report(benchmark::State& state) const {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = frames > 0 ? static_cast<double>(AllocationsSoFar() - start_) / frames : 0.0;
  }

 private:
  uint64_t start_;
};

}  // namespace lido
