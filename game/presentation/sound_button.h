#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace lido {

class GameObject;

// The sound toggle's two icons; the volume itself is switched by the game manager.
class SoundButton : public Behaviour {
 public:
  Ref<GameObject> activeObject;   // shown while sound is on
  Ref<GameObject> disableObject;  // shown while sound is off

  void OnEnable() override;
  void ToggleButton();
};

}  // namespace lido
