/*
 * Derives one of three states from the interactable flag, the active state and the stored press,
 * then writes that state's colour to the target graphic's tint.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // Disabled wins over a held press: a control switched off mid-press greys out while pressed_
  // stays set.
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyStateTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  // Written directly rather than through ApplyStateTint, so the graphic is left in its normal
  // colour even when interactable is false.
  if (Graphic* g = targetGraphic.get()) g->tint = colors.normalColor;
}

// The flag may be flipped by any code at any time; the look follows it once a frame.
void Selectable::LateUpdate() { ApplyStateTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyStateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyStateTint();
}

void Selectable::ApplyStateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (currentSelectionState()) {
    case SelectionState::Normal: g->tint = colors.normalColor; break;
    case SelectionState::Pressed: g->tint = colors.pressedColor; break;
    case SelectionState::Disabled: g->tint = colors.disabledColor; break;
  }
}

}  // namespace engine
