#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/ui/parent_chain.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class RectTransform;

// Something drawn on a canvas: an image or a text. A raycast target blocks pointer presses.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // The tint a button or toggle lays over the colour for its state (pressed, not interactable);
  // kept apart so that game code writing `color` and the control's state don't fight.
  Color tint = Color::white();

  // Every graphic is laid out by a rectangle; one is added with the graphic if missing.
  void OnAttached() override;
  // The event system keeps a list of the graphics that are on, the only ones a press can meet.
  void OnEnable() override;
  void OnDisable() override;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour as drawn: colour times tint.
  Color drawnColor() const;
  // Whether a screen point lands on this graphic.
  bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  // The same for a point already placed on the root canvas's plane.
  bool RaycastRoot(Vector2 rootPoint) const;
  // The test itself, on a point in the graphic's own coordinates and its laid-out rectangle;
  // a graphic with a shape of its own overrides this.
  virtual bool RaycastLocal(Vector2 localPoint, Rect rect) const { return rect.Contains(localPoint); }

  // The root canvas whose raycasts can reach this graphic: null when it lies on no canvas or
  // under a nested canvas that is switched off. Kept until something above it moves or the
  // canvases change (canvasVersion is the event system's count of such changes).
  Canvas* RaycastRoot(uint64_t canvasVersion) const;

 private:
  friend class EventSystem;
  EventSystem* listedIn_ = nullptr;
  size_t listIndex_ = 0;
  mutable ParentChain chain_;
  mutable uint64_t chainVersion_ = 0;
  mutable Canvas* raycastRoot_ = nullptr;
};

}  // namespace engine
