#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace lido {

// The game's sound effects, each paired with a haptic pulse.
class SoundManager : public Behaviour {
 public:
  static inline Ref<SoundManager> Instance;

  Ref<AudioSource> levelWin;
  Ref<AudioSource> buttonClick;
  std::vector<Ref<AudioSource>> shotSounds;
  std::vector<Ref<AudioSource>> wobbleSounds;
  std::vector<Ref<AudioSource>> multiplySound;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void PlayWobbleSound();
  void MultiplySound();
  void ShootSound();
  void ButtonSound();
  void LevelClear();
  void PlayFootSteps() {}
  void StopFootSteps() {}

 private:
  float timer = 0.f;  // game time of the last wobble
  int shotIndex = 0;
  int multiplyIndex = 0;
};

}  // namespace lido
