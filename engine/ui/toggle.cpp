/*
 * Keeps the graphic's alpha in step with isOn; clicks go through SetIsOn, so listeners hear them.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  const bool changed = isOn != value;
  // Stored before the event is raised, so a listener reading isOn sees the new value.
  isOn = value;
  ShowGraphic();
  if (changed) onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  // Direct writes to isOn show up here.
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->tint.a = isOn ? 1.f : 0.f;
}

}  // namespace engine
