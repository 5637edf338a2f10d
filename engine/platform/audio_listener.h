#pragma once

#include "engine/core/engine.h"

namespace engine {

// The one listener of the scene. Its volume scales every source: 0 mutes the game, 1 is full.
// It is the running engine's, so a game that ends takes its mute with it.
class AudioListener {
 public:
  static float volume() { return Engine::Current().audioVolume; }
  static void SetVolume(float volume) { Engine::Current().audioVolume = volume; }
};

}  // namespace engine
