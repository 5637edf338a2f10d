/*
 * Shows which of two icons fits the sound state. OnEnable sets them from the listener volume,
 * while ToggleButton flips each icon without reading the volume, so it has to be called once per
 * switch of the sound to stay in step.
 */
#include "game/presentation/sound_button.h"

#include "engine/core/game_object.h"
#include "engine/platform/audio_listener.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"

namespace lido {

void SoundButton::OnEnable() {
  // At exactly 0.5 neither icon shows.
  if (Wired(activeObject, *this, "activeObject")) activeObject->SetActive(AudioListener::volume() > 0.5f);
  if (Wired(disableObject, *this, "disableObject")) disableObject->SetActive(AudioListener::volume() < 0.5f);
}

void SoundButton::ToggleButton() {
  if (Wired(activeObject, *this, "activeObject")) activeObject->SetActive(!activeObject->activeSelf());
  if (Wired(disableObject, *this, "disableObject")) disableObject->SetActive(!disableObject->activeSelf());
}

}  // namespace lido
