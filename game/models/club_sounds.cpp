#include "game/models/club_sounds.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace lido {

namespace {

using ClipSynth::Envelope;
using ClipSynth::kTau;
using ClipSynth::Noise;

// A bell-like note starting at `start` seconds.
float Note(float t, float start, float frequency, float decay) {
  const float u = t - start;
  if (u <= 0.f) return 0.f;
  return (std::sin(kTau * frequency * u) + 0.25f * std::sin(kTau * 2.f * frequency * u)) * Envelope(u, 0.005f, decay);
}

// A soft whoosh of filtered noise: towels moving.
ClipRecipe Swish(const std::string& name, float seconds, float brightness, float pitch) {
  Noise noise;
  float low = 0.f;
  return {name, seconds, [=](float t) mutable {
            low += brightness * (noise() - low);
            const float body = std::sin(kTau * pitch * t * (1.f + t * 2.f)) * 0.25f;
            return 0.9f * (low + body * 0.3f) * Envelope(t, seconds * 0.25f, seconds * 0.25f);
          }};
}

}  // namespace

std::vector<ClipRecipe> ClubSounds() {
  std::vector<ClipRecipe> clips;
  // Coin: two bright bell notes, a fifth apart.
  clips.push_back({"coin", 0.35f, [](float t) {
                     const float first = std::sin(kTau * 1318.5f * t) * Envelope(t, 0.004f, 0.06f);
                     const float t2 = t - 0.07f;
                     const float second = t2 > 0.f ? std::sin(kTau * 1975.5f * t2) * Envelope(t2, 0.004f, 0.1f) : 0.f;
                     return 0.35f * (first + second);
                   }});
  // Click: a short woody tick.
  clips.push_back({"click", 0.06f, [](float t) {
                     return 0.5f * std::sin(kTau * 900.f * t * (1.f - t * 6.f)) * Envelope(t, 0.001f, 0.012f);
                   }});
  // Win: a rising major arpeggio.
  clips.push_back({"win", 1.1f, [](float t) {
                     const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
                     float s = 0.f;
                     for (int i = 0; i < 4; ++i)
                       s += Note(t, 0.12f * static_cast<float>(i), notes[i], i == 3 ? 0.35f : 0.15f);
                     return 0.22f * s;
                   }});
  // Wobbles: a soft boing whose pitch bends down, in three sizes.
  const float wobbleBase[3] = {220.f, 260.f, 310.f};
  for (int k = 0; k < 3; ++k) {
    const float base = wobbleBase[k];
    clips.push_back({"wobble" + std::to_string(k + 1), 0.3f, [base](float t) {
                       const float bend =
                           base * (1.f + 0.35f * std::exp(-t * 18.f)) * (1.f + 0.04f * std::sin(kTau * 14.f * t));
                       return 0.4f * std::sin(kTau * bend * t) * Envelope(t, 0.005f, 0.08f);
                     }});
  }
  // Wash: filtered noise swelling with the drum's turn; loops seamlessly over 2 s.
  {
    Noise noise;
    float low = 0.f;
    clips.push_back({"wash", 2.f, [noise, low](float t) mutable {
                       low += 0.04f * (noise() - low);
                       const float swell = 0.6f + 0.4f * std::sin(kTau * 1.f * t);
                       return 0.5f * low * swell + 0.05f * std::sin(kTau * 55.f * t);
                     }});
  }
  // Wash done: a friendly two-note ding-dong.
  clips.push_back(
      {"washdone", 0.9f, [](float t) { return 0.3f * (Note(t, 0.f, 880.f, 0.25f) + Note(t, 0.22f, 698.46f, 0.35f)); }});
  clips.push_back(Swish("pickup", 0.16f, 0.25f, 420.f));
  clips.push_back(Swish("lay", 0.22f, 0.12f, 260.f));
  // Ready: a quick sparkle of three high notes.
  clips.push_back({"ready", 0.45f, [](float t) {
                     return 0.2f * (Note(t, 0.f, 1567.98f, 0.08f) + Note(t, 0.06f, 2093.f, 0.08f) +
                                    Note(t, 0.12f, 2637.f, 0.12f));
                   }});
  // Buy: a cash-register chime, a low thump under a bright chord.
  clips.push_back({"buy", 0.7f, [](float t) {
                     const float thump = std::sin(kTau * 110.f * t) * Envelope(t, 0.003f, 0.05f);
                     const float chord =
                         Note(t, 0.03f, 1046.5f, 0.2f) + Note(t, 0.03f, 1318.5f, 0.2f) + Note(t, 0.1f, 1568.f, 0.3f);
                     return 0.4f * thump + 0.17f * chord;
                   }});
  return clips;
}

}  // namespace lido
