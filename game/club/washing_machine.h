#pragma once

#include "engine/core/behaviour.h"

namespace lido {

// The machine that turns dirty towels into clean ones. Its washing time and load size are
// set by the settings. Completed with the laundry cycle.
class WashingMachine : public Behaviour {
 public:
  float washingTime = 0.f;
  int capacity = 0;

  void SettingsChanged() {}
};

}  // namespace lido
