#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"

namespace engine {

class ParticleEffect;

// The particles of every ParticleEffect, simulated for drawing only. It draws its own random
// numbers so that what the screen shows never changes the game's random sequence.
class ParticleSimulation {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.2f;
    Color color;
  };

  // Advances every effect by dt of game time at game time `now`.
  void Update(const std::vector<ParticleEffect*>& effects, double now, float dt);
  // Every live particle, with its drawn colour (fading out) and size (shrinking).
  void Collect(std::vector<Particle>& out) const;
  size_t particleCount() const;

 private:
  struct Emitter {
    Ref<ParticleEffect> effect;
    int seenPlayCount = 0;
    float pending = 0.f;  // particles owed to the emission rate
    std::vector<Particle> particles;
  };
  void Emit(Emitter& emitter, const ParticleEffect& effect, int count);

  std::unordered_map<const ParticleEffect*, Emitter> emitters_;
  std::minstd_rand random_{12345u};
};

}  // namespace engine
