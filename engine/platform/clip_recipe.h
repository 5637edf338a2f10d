#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A sound made in code, which a game registers with the audio: `voice` gives the sample
// (-1..1) at t seconds, and the audio renders it into a clip of `seconds` at its sample rate.
struct ClipRecipe {
  std::string name;
  float seconds = 0.f;
  std::function<float(float t)> voice;
};

// Building blocks for voices.
namespace ClipSynth {

inline constexpr float kTau = 6.28318530718f;

// Rises linearly over `attack` seconds, then decays exponentially with time constant `decay`.
inline float Envelope(float t, float attack, float decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A fixed noise source, so that clips come out the same on every start.
struct Noise {
  uint32_t state = 22222u;
  float operator()() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.f - 1.f;
  }
};

}  // namespace ClipSynth

}  // namespace engine
