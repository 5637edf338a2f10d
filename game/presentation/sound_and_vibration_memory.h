#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Remembers the sound and vibration switches in the key-value store and applies them at start,
// so a muted game stays muted. It goes through the game manager's own toggles, so the manager,
// the haptics and the listener volume always agree.
class SoundAndVibrationMemory : public Behaviour {
 public:
  static constexpr const char* soundKey = "soundOn";
  static constexpr const char* vibrationKey = "vibrationOn";

  void Start() override;
  void Update() override;

 private:
  bool soundOn_ = true;
  bool vibrationOn_ = true;
};

}  // namespace lido
