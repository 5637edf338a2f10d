/*
 * Restores the saved sound and vibration choices in Start, then compares the live states with the
 * last known ones in Update and saves both when either changes. Because it polls, a change made
 * anywhere is caught without being reported here.
 */
#include "game/presentation/sound_and_vibration_memory.h"

#include "engine/platform/audio_listener.h"
#include "engine/platform/haptics.h"
#include "engine/platform/prefs.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {
namespace {
bool SoundOn() { return AudioListener::volume() >= 0.5f; }
}  // namespace

void SoundAndVibrationMemory::Start() {
  GameManager* game = GameManager::Instance.get();
  const bool wantSound = Prefs::GetInt(soundKey, 1) != 0;
  const bool wantVibration = Prefs::GetInt(vibrationKey, 1) != 0;
  // ChangeSound takes no wanted value, so it is called only when the saved choice and the live
  // state differ.
  if (wantSound != SoundOn()) {
    if (game) {
      game->ChangeSound();
    } else {
      AudioListener::SetVolume(wantSound ? 1.f : 0.f);
    }
  }
  if (wantVibration != Haptics::hapticsActive()) {
    if (game) {
      game->OnNoVibration();
    } else {
      Haptics::SetHapticsActive(wantVibration);
    }
  }
  // Read back after the restore, so restoring does not itself count as a change to save.
  soundOn_ = SoundOn();
  vibrationOn_ = Haptics::hapticsActive();
}

void SoundAndVibrationMemory::Update() {
  const bool sound = SoundOn();
  const bool vibration = Haptics::hapticsActive();
  if (sound == soundOn_ && vibration == vibrationOn_) return;
  soundOn_ = sound;
  vibrationOn_ = vibration;
  Prefs::SetInt(soundKey, sound ? 1 : 0);
  Prefs::SetInt(vibrationKey, vibration ? 1 : 0);
  Prefs::Save();
}

}  // namespace lido
