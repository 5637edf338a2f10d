#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// A control the player can press. Its target graphic is tinted for its state, so a control
// that is not interactable looks greyed out.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class SelectionState { Normal, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Interactable and active; what decides whether a press does anything.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  // Lays the state's tint on the target graphic.
  void ApplyStateTint();

 private:
  bool pressed_ = false;
};

}  // namespace engine
