#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// The stand in the club: the shop menu shows while the character stands in its volume. The
// character keeps moving; walking out closes the menu.
class UpgradeStand : public Behaviour {
 public:
  GameObject* menuCanvas = nullptr;

  void OpenMenu();
  void CloseMenu();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace lido
