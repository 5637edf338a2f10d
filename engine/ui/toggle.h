#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

// An on/off switch (the sound toggle). A click flips it; its graphic (the check mark) shows
// while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  // Sets the value and raises onValueChanged when it changed. Writing isOn directly changes
  // the value silently.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowGraphic();
};

}  // namespace engine
