/*
 * Passes one finger's press, drags and release to the input state, with down_ keeping their order:
 * a move or release without a press is dropped.
 */
#include "game/autoplay/autoplay_finger.h"

#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"

namespace lido {

void AutoplayFinger::Press(Vector2 at) {
  // Ends a press still held, so presses never overlap.
  if (down_) Release();
  input_.PointerDown(at);
  down_ = true;
  position_ = at;
}

void AutoplayFinger::MoveTo(Vector2 at) {
  if (!down_) return;
  input_.PointerMove(at);
  position_ = at;
}

void AutoplayFinger::Release() {
  if (!down_) return;
  input_.PointerUp();
  down_ = false;
}

Vector2 AutoplayFinger::ScreenCentre(const RectTransform& element) {
  return element.LocalToScreen(element.rect().center());
}

}  // namespace lido
