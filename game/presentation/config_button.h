#pragma once

#include "engine/core/behaviour.h"

namespace lido {

// The settings button of the menu with its sub-buttons. Completed with the menu pages.
class ConfigButton : public Behaviour {
 public:
  bool open = false;

  void CloseConfig() { open = false; }
};

}  // namespace lido
