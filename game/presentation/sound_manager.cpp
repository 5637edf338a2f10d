/*
 * Plays sound effects, with a haptic pulse for all but the level win, which arrives by event while
 * the component is enabled. Shot and multiply sounds are taken in turn, wobble sounds at random.
 * An empty list or unset source drops only the sound; the pulse still plays.
 */
#include "game/presentation/sound_manager.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/haptics.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {
namespace {
void PlayIfThere(const Ref<AudioSource>& source) {
  if (source) source->Play();
}
}  // namespace

void SoundManager::Awake() {
  // The first manager stays the instance; a later one lives on beside it.
  if (!Instance) Instance = this;
}

void SoundManager::OnEnable() { GameManager::OnLevelWin.Subscribe(this, &SoundManager::LevelClear); }
void SoundManager::OnDisable() { GameManager::OnLevelWin.Unsubscribe(this, &SoundManager::LevelClear); }

void SoundManager::PlayWobbleSound() {
  const float now = Time::time();
  // Limits sound and pulse together: after a quiet spell, calls at 1.00, 1.05 and 1.12 s play the
  // first and third.
  if (!(now - timer > 0.1f)) return;
  Haptics::Play(HapticType::SoftImpact);
  timer = now;
  if (wobbleSounds.empty()) return;
  PlayIfThere(wobbleSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(wobbleSounds.size())))]);
}

void SoundManager::MultiplySound() {
  Haptics::Play(HapticType::Success);
  // The index keeps growing and is wrapped here: with three sounds, four calls play entries 0, 1,
  // 2 and 0.
  if (!multiplySound.empty()) PlayIfThere(multiplySound[static_cast<size_t>(multiplyIndex) % multiplySound.size()]);
  ++multiplyIndex;
}

void SoundManager::ShootSound() {
  Haptics::Play(HapticType::RigidImpact);
  if (!shotSounds.empty()) PlayIfThere(shotSounds[static_cast<size_t>(shotIndex) % shotSounds.size()]);
  ++shotIndex;
}

void SoundManager::ButtonSound() {
  Haptics::Play(HapticType::SoftImpact);
  PlayIfThere(buttonClick);
}

void SoundManager::LevelClear() { PlayIfThere(levelWin); }

}  // namespace lido
