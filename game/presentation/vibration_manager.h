#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace lido {

// A registry object for vibration; the latest one created is the instance.
class VibrationManager : public Behaviour {
 public:
  static inline Ref<VibrationManager> Instance;

  void Awake() override { Instance = this; }
  void Vibrate() {}
};

}  // namespace lido
