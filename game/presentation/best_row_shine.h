#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class Settings;
class UpgradeButton;

// A shop row at its best wears a slow shine: the upgrade is complete, nothing more to buy.
class BestRowShine : public Behaviour {
 public:
  UpgradeButton* upgrade = nullptr;
  Settings* settings = nullptr;
  // The stripe that slides across the row (it carries the shine's own movement).
  GameObject* stripe = nullptr;

  bool AtBest() const;

  void Update() override;
};

}  // namespace lido
