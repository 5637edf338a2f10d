#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// The settings button: fans its sub-buttons out and folds them back.
class ConfigButton : public Behaviour {
 public:
  std::vector<Ref<GameObject>> buttons;

  void ToggleConfig();
  void OpenConfig();
  void CloseConfig();

  bool isOpen() const { return open; }

 private:
  bool open = false;
};

}  // namespace lido
