#pragma once

#include "engine/ui/joystick.h"

namespace lido {

// The game's joystick: its ring appears where the finger touches the joystick area and
// vanishes when the finger lifts. A level end releases it even while a finger is down.
class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void LevelEnd();
};

}  // namespace lido
