#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace lido {

class GameManager;

// The main menu's tap-to-play surface: the game starts only when the touch lands on the
// surface itself, not on a button drawn over it.
class TapToPlay : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<GameManager> game;
};

}  // namespace lido
