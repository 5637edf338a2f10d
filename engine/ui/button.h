#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

// A pressable control: a click (press and release on it) raises onClick while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // A click from code, with the same rule: nothing happens while not interactable.
  void Press();
};

}  // namespace engine
