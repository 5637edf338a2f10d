#include "game/models/club_sounds.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/mathf.h"
#include "game/engine_names.h"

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

// A plucked string: bright at the start, mellowing as it rings.
float Pluck(float u, float frequency, float decay) {
  if (u <= 0.f) return 0.f;
  const float e = Envelope(u, 0.004f, decay);
  return (std::sin(kTau * frequency * u) + 0.35f * std::exp(-u * 12.f) * std::sin(kTau * 3.f * frequency * u)) * e;
}

float Midi(int note) { return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f); }

// The sea's wash: a wave rolls in and draws back every 4 s (the shore's swell), low surf under
// a brighter hiss as it breaks. Silent at the loop's seam, so it loops without a click.
ClipRecipe SeaWash() {
  Noise noise;
  float low = 0.f, high = 0.f;
  return {"sea", 8.f, [=](float t) mutable {
            const float n = noise();
            low += 0.02f * (n - low);
            high += 0.3f * (n - high);
            const float wave = std::sin(Mathf::PI * t / 4.f);
            const float rise = wave * wave;
            const float breaking = std::pow(rise, 3.f);
            return 0.9f * rise * low + 0.08f * breaking * (high - low);
          }};
}

// A light loop: a plucked arpeggio over C, A minor, F and G with a soft bass, 100 beats a
// minute, 16 s long; every note has rung out by the loop's end.
ClipRecipe MusicLoop() {
  constexpr float kBeat = 0.6f;
  constexpr int kBars = 8;  // four beats each, the progression twice
  static constexpr int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  static constexpr int kOrder[8] = {0, 2, 1, 2, 0, 1, 2, 1};  // the arpeggio's steps, half beats
  const float seconds = kBeat * 4.f * kBars;
  return {"music", seconds, [=](float t) {
            float s = 0.f;
            const int step = static_cast<int>(t / (kBeat * 0.5f));
            // Only the few notes that may still ring are summed.
            for (int k = std::max(0, step - 3); k <= step; ++k) {
              const int bar = k / 8;
              if (bar >= kBars) continue;
              const int* chord = kChords[bar % 4];
              const int lift = (bar >= 4 && k % 8 == 7) ? 12 : 0;  // a brighter turn the second time
              const float u = t - static_cast<float>(k) * kBeat * 0.5f;
              const float fade = bar == kBars - 1 && k % 8 >= 6 ? 0.f : 1.f;  // the end rings out
              s += fade * 0.5f * Pluck(u, Midi(chord[kOrder[k % 8]] + 12 + lift), 0.22f);
            }
            const int beat = static_cast<int>(t / kBeat);
            for (int k = std::max(0, beat - 1); k <= beat; ++k) {
              const int bar = k / 4;
              if (bar >= kBars || k % 2 != 0) continue;
              const int root = kChords[bar % 4][0] - 24 + (k % 4 == 2 ? 7 : 0);
              const float u = t - static_cast<float>(k) * kBeat;
              s += 0.6f * std::sin(kTau * Midi(root) * u) * Envelope(u, 0.01f, 0.35f);
            }
            return 0.28f * s * std::min(1.f, (seconds - t) / 0.05f);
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
  clips.push_back(SeaWash());
  clips.push_back(MusicLoop());
  return clips;
}

}  // namespace lido
