#include "game/models/club_sounds.h"

#include <string>

namespace lido {

namespace {

using ClipSynth::Envelope;
using ClipSynth::kTau;

// A soft boing whose pitch bends down from `base` Hz.
std::function<float(float)> Wobble(float base) {
  return [base](float t) {
    const float bend = base * (1.f + 0.35f * std::exp(-t * 18.f)) * (1.f + 0.04f * std::sin(kTau * 14.f * t));
    return 0.4f * std::sin(kTau * bend * t) * Envelope(t, 0.005f, 0.08f);
  };
}

}  // namespace

std::vector<ClipRecipe> ClubSounds() {
  std::vector<ClipRecipe> sounds;
  // Coin: two bright bell notes, a fifth apart.
  sounds.push_back({"coin", 0.35f, [](float t) {
                      const float first = std::sin(kTau * 1318.5f * t) * Envelope(t, 0.004f, 0.06f);
                      const float t2 = t - 0.07f;
                      const float second = t2 > 0.f ? std::sin(kTau * 1975.5f * t2) * Envelope(t2, 0.004f, 0.1f) : 0.f;
                      return 0.35f * (first + second);
                    }});
  // Click: a short woody tick.
  sounds.push_back({"click", 0.06f, [](float t) {
                      return 0.5f * std::sin(kTau * 900.f * t * (1.f - t * 6.f)) * Envelope(t, 0.001f, 0.012f);
                    }});
  // Win: a rising major arpeggio.
  sounds.push_back({"win", 1.1f, [](float t) {
                      const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
                      float s = 0.f;
                      for (int i = 0; i < 4; ++i) {
                        const float u = t - 0.12f * static_cast<float>(i);
                        if (u <= 0.f) continue;
                        const float f = notes[i];
                        s += (std::sin(kTau * f * u) + 0.3f * std::sin(kTau * 2.f * f * u)) *
                             Envelope(u, 0.01f, i == 3 ? 0.35f : 0.15f);
                      }
                      return 0.22f * s;
                    }});
  // Wobbles in three sizes; a plain "wobble" is the smallest.
  const float wobbleBase[3] = {220.f, 260.f, 310.f};
  for (int k = 0; k < 3; ++k) sounds.push_back({"wobble" + std::to_string(k + 1), 0.3f, Wobble(wobbleBase[k])});
  sounds.push_back({"wobble", 0.3f, Wobble(wobbleBase[0])});
  // Wash: filtered noise swelling with the drum's turn; loops seamlessly over 2 s.
  sounds.push_back({"wash", 2.f, [noise = ClipSynth::Noise{}, low = 0.f](float t) mutable {
                      low += 0.04f * (noise() - low);
                      const float swell = 0.6f + 0.4f * std::sin(kTau * 1.f * t);
                      return 0.5f * low * swell + 0.05f * std::sin(kTau * 55.f * t);
                    }});
  return sounds;
}

}  // namespace lido
