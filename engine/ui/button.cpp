/*
 * Pointer clicks go through Press, so one check guards both paths.
 */
#include "engine/ui/button.h"

namespace lido {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace lido
