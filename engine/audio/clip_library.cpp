#include "engine/audio/clip_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace lido {

namespace {

constexpr float kTau = 6.28318530718f;

using Voice = std::function<float(float t)>;

std::shared_ptr<const AudioClip> Make(const std::string& name, int rate, float seconds, const Voice& voice) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  const size_t n = static_cast<size_t>(seconds * static_cast<float>(rate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip->samples[i] = voice(static_cast<float>(i) / static_cast<float>(rate));
  // Short fades at both ends, so no clip starts or stops with a click.
  const size_t fade = std::min(n / 2, static_cast<size_t>(rate / 200));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    clip->samples[i] *= g;
    clip->samples[n - 1 - i] *= g;
  }
  return clip;
}

float Envelope(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// A fixed noise source, so the clips come out the same on every start.
struct Noise {
  uint32_t state = 22222u;
  float operator()() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.f - 1.f;
  }
};

}  // namespace

ClipLibrary::ClipLibrary(int sampleRate) : sampleRate_(sampleRate) {
  const int r = sampleRate;
  // Coin: two bright bell notes, a fifth apart.
  clips_["coin"] = Make("coin", r, 0.35f, [](float t) {
    const float first = std::sin(kTau * 1318.5f * t) * Envelope(t, 0.004f, 0.06f);
    const float t2 = t - 0.07f;
    const float second = t2 > 0.f ? std::sin(kTau * 1975.5f * t2) * Envelope(t2, 0.004f, 0.1f) : 0.f;
    return 0.35f * (first + second);
  });
  // Click: a short woody tick.
  clips_["click"] = Make("click", r, 0.06f, [](float t) {
    return 0.5f * std::sin(kTau * 900.f * t * (1.f - t * 6.f)) * Envelope(t, 0.001f, 0.012f);
  });
  // Win: a rising major arpeggio.
  clips_["win"] = Make("win", r, 1.1f, [](float t) {
    const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    float s = 0.f;
    for (int i = 0; i < 4; ++i) {
      const float start = 0.12f * static_cast<float>(i);
      const float u = t - start;
      if (u <= 0.f) continue;
      const float f = notes[i];
      s += (std::sin(kTau * f * u) + 0.3f * std::sin(kTau * 2.f * f * u)) * Envelope(u, 0.01f, i == 3 ? 0.35f : 0.15f);
    }
    return 0.22f * s;
  });
  // Wobbles: a soft boing whose pitch bends down, in three sizes.
  const float wobbleBase[3] = {220.f, 260.f, 310.f};
  for (int k = 0; k < 3; ++k) {
    const float base = wobbleBase[k];
    const std::string name = "wobble" + std::to_string(k + 1);
    clips_[name] = Make(name, r, 0.3f, [base](float t) {
      const float bend = base * (1.f + 0.35f * std::exp(-t * 18.f)) * (1.f + 0.04f * std::sin(kTau * 14.f * t));
      return 0.4f * std::sin(kTau * bend * t) * Envelope(t, 0.005f, 0.08f);
    });
  }
  clips_["wobble"] = clips_["wobble1"];
  // Wash: filtered noise swelling with the drum's turn; loops seamlessly over 2 s.
  {
    Noise noise;
    float low = 0.f;
    clips_["wash"] = Make("wash", r, 2.f, [noise, low](float t) mutable {
      low += 0.04f * (noise() - low);
      const float swell = 0.6f + 0.4f * std::sin(kTau * 1.f * t);
      return 0.5f * low * swell + 0.05f * std::sin(kTau * 55.f * t);
    });
  }
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace lido
