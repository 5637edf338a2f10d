#pragma once

namespace lido {

// The one listener of the scene. `volume` scales every source: 0 mutes the game, 1 is full.
class AudioListener {
 public:
  static inline float volume = 1.f;
};

}  // namespace lido
