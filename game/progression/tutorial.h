#pragma once

#include "engine/core/behaviour.h"

namespace lido {

class Player;

// The guided first play, step by step. Completed with the tutorial's steps.
class Tutorial : public Behaviour {
 public:
  Player* player = nullptr;
  int currentTutorialStep = 0;

  // Restores step n of a saved game.
  void SetTutorialStep(int n);
};

}  // namespace lido
