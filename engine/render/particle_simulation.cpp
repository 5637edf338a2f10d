/*
 * Simulates short-lived particles on the CPU, grouped by the effect that emits them. Update first
 * feeds the emitters of the effects it is given, through Emit, then ages, moves and culls the
 * particles of every emitter it holds, including those whose effect was not passed in. Collect
 * copies the survivors out with fade and shrink applied and leaves the stored ones untouched.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/particle_effect.h"

namespace engine {

namespace {
// Keeps a runaway rate from filling memory: a burst beyond this many is dropped.
constexpr size_t kMaxPerEffect = 2000;
}  // namespace

void ParticleSimulation::Emit(Emitter& emitter, const ParticleEffect& effect, int count) {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const Vector3 origin = effect.transform().position();
  for (int i = 0; i < count && emitter.particles.size() < kMaxPerEffect; ++i) {
    // Outwards and mostly upwards, like a puff of foam or confetti.
    const float a = unit(random_) * Mathf::PI * 2.f;
    // Side completes a unit vector, so up 0.6 gives side 0.8 and the length of the velocity comes
    // from speed alone.
    const float up = 0.4f + 0.6f * unit(random_);
    const float side = std::sqrt(std::max(0.f, 1.f - up * up));
    const Vector3 dir{std::cos(a) * side, up, std::sin(a) * side};
    Particle p;
    p.position = origin;
    p.velocity = dir * (effect.speed * (0.6f + 0.4f * unit(random_)));
    // The floor keeps the lifetime above zero, since Collect divides by it.
    p.lifetime = std::max(0.05f, effect.lifetime * (0.7f + 0.3f * unit(random_)));
    p.size = effect.size;
    p.color = effect.color;
    emitter.particles.push_back(p);
  }
}

void ParticleSimulation::Update(const std::vector<ParticleEffect*>& effects, double now, float dt) {
  for (ParticleEffect* effect : effects) {
    Emitter& e = emitters_[effect];
    // True for a new entry, and for an old one whose effect is gone while its address now belongs
    // to another; the leftover particles are then dropped.
    if (!e.effect) e = Emitter{Ref<ParticleEffect>(effect), 0, 0.f, {}};
    if (effect->playCount() != e.seenPlayCount) {
      // A restart: a short burst so one-frame effects still show.
      e.seenPlayCount = effect->playCount();
      e.pending = 0.f;
      // A tenth of a second's worth, but at least one: rate 50 gives 5, rate 4 gives 1.
      Emit(e, *effect, std::max(1, static_cast<int>(effect->rate * 0.1f)));
    }
    const bool emitting =
        effect->isPlaying() && (effect->loop || now - effect->playStartTime() < static_cast<double>(effect->duration));
    if (emitting && std::isfinite(effect->rate) && effect->rate > 0.f) {
      e.pending += effect->rate * dt;
      const int count = static_cast<int>(e.pending);
      // The fraction carries over, so slow rates still emit: rate 20 at dt 0.016 adds 0.32 a step,
      // and the fourth step emits one and keeps 0.28.
      e.pending -= static_cast<float>(count);
      Emit(e, *effect, count);
    }
  }
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    auto& particles = it->second.particles;
    for (Particle& p : particles) {
      p.age += dt;
      p.velocity.y -= 2.5f * dt;
      p.position += p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());
    // An effect that is gone keeps its last particles until they die out, then is forgotten.
    it = (!it->second.effect && particles.empty()) ? emitters_.erase(it) : std::next(it);
  }
}

void ParticleSimulation::Collect(std::vector<Particle>& out) const {
  for (const auto& [key, e] : emitters_) {
    for (Particle p : e.particles) {
      const float t = Mathf::Clamp01(p.age / p.lifetime);
      // Halfway through its life a particle has 75% of its alpha and 75% of its size.
      p.color.a *= 1.f - t * t;
      p.size *= 1.f - 0.5f * t;
      out.push_back(p);
    }
  }
}

size_t ParticleSimulation::particleCount() const {
  size_t n = 0;
  for (const auto& [key, e] : emitters_) n += e.particles.size();
  return n;
}

}  // namespace engine
