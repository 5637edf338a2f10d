#include "engine/core/random.h"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
struct Generator {
  uint64_t s[4];

  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  void Seed(uint64_t seed) {
    for (uint64_t& word : s) word = SplitMix(seed);
  }
  static uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Shared() {
  static Generator g = [] {
    Generator fresh{};
    fresh.Seed(1);
    return fresh;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Shared().Seed(seed); }
uint64_t Random::NextBits() { return Shared().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw unbiased enough for a game and needs one draw.
  const uint64_t r = Shared().Next() >> 32;
  return minInclusive + static_cast<int>((r * span) >> 32);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both ends can come out.
  return static_cast<float>(Shared().Next() >> 40) / 16777215.f;
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
