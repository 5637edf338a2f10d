#pragma once

#include <cstdint>

namespace engine {

// The shared, seedable game random generator. Integer ranges exclude the upper bound; float
// ranges include both bounds, in either order. Same seed, same sequence, on every machine.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float a, float b);
  // Uniform in [0, 1].
  static float value();
  static uint64_t NextBits();
};

}  // namespace engine
