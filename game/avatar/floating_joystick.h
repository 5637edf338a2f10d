#pragma once

#include <optional>

#include "engine/ui/joystick.h"
#include "game/engine_names.h"

namespace lido {

// The game's joystick: its ring appears where the finger touches the joystick area and
// vanishes when the finger lifts. One finger steers at a time: the one that pressed owns the
// joystick until it lifts, and other fingers' presses, drags and lifts pass it by. A level end
// releases it even while a finger is down.
class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void LevelEnd();

 private:
  bool Owns(const PointerEventData& eventData) const;
  std::optional<int> owner_;  // the pointer that steers
};

}  // namespace lido
