#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace lido {

class Camera;
class Canvas;
class RectTransform;

// Something drawn on a canvas: an image or a text. A raycast target blocks pointer presses.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // The tint a button or toggle lays over the colour for its state (pressed, not interactable);
  // kept apart so that game code writing `color` and the control's state don't fight.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour as drawn: colour times tint.
  Color drawnColor() const;
  // Whether a screen point lands on this graphic.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
};

}  // namespace lido
