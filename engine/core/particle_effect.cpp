/*
 * Stores only a flag and a start time, so isPlaying() works out the end from the game clock
 * without any per-frame update.
 */
#include "engine/core/particle_effect.h"

#include "engine/core/engine.h"

namespace engine {

void ParticleEffect::Play() {
  playing_ = true;
  startTime_ = engine().time().time;
  ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // With the default values, a Play at time 10 lasts until 12.
  return engine().time().time < startTime_ + static_cast<double>(duration) + static_cast<double>(lifetime);
}

}  // namespace engine
