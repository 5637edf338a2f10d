#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

class Player;
class ScaleUpOnEnable;

// The money counter bumps each time money lands on it; spending leaves it still.
class CounterBump : public Behaviour {
 public:
  Player* player = nullptr;
  ScaleUpOnEnable* pop = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCollect();

  int lastMoney_ = 0;
};

}  // namespace lido
