#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class Button;
}  // namespace engine

namespace lido {

class BtnPulse;
class UnlockableObject;

// Breathes gently while what it shows can be bought now: a price tag on the sand the player's
// money covers, or a shop row whose button can be pressed. It rests at its own size otherwise,
// so that the pulse itself says "you can afford this".
class AffordablePulse : public Behaviour {
 public:
  // One of the two is set.
  UnlockableObject* tag = nullptr;
  Button* row = nullptr;
  // The breathing part: the tag's plate and digits, the row's price.
  BtnPulse* pulse = nullptr;

  bool Affordable() const;

  void Update() override;
  void OnDisable() override;

 private:
  void Rest();
};

}  // namespace lido
