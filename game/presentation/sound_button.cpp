#include "game/presentation/sound_button.h"

#include "engine/core/game_object.h"
#include "engine/platform/audio_listener.h"

namespace lido {

void SoundButton::OnEnable() {
  // At exactly 0.5 neither icon shows.
  if (activeObject) activeObject->SetActive(AudioListener::volume > 0.5f);
  if (disableObject) disableObject->SetActive(AudioListener::volume < 0.5f);
}

void SoundButton::ToggleButton() {
  if (activeObject) activeObject->SetActive(!activeObject->activeSelf());
  if (disableObject) disableObject->SetActive(!disableObject->activeSelf());
}

}  // namespace lido
