#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// Offers a panel while the character stands by its object: the HUD button that opens it shows
// while the character is in the object's trigger volume, and walking away hides the button and
// closes the panel. It sits beside the trigger volume of the towel table and the washing
// machine, whose panels are opened by the player, never by the club itself.
class PanelOpener : public Behaviour {
 public:
  Ref<GameObject> button;
  std::function<void()> open;
  std::function<void()> close;

  // The button's click: opens the panel of this object.
  void Open();
  bool characterNear() const { return characterColliders_ > 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ShowButton(bool shown);

  // The character meets the volume with its body and its own volume: it has left only when
  // both have.
  int characterColliders_ = 0;
};

}  // namespace lido
