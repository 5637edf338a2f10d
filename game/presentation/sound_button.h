#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// The sound toggle's two icons; the volume itself is switched by the game manager.
class SoundButton : public Behaviour {
 public:
  Ref<GameObject> activeObject;   // shown while sound is on
  Ref<GameObject> disableObject;  // shown while sound is off

  void OnEnable() override;
  void ToggleButton();
};

}  // namespace lido
