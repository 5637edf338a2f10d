/*
 * Gets each graphic a rectangle, keeps it in the event system's list while enabled, and decides
 * whether a point lands on it. A screen point is first placed on the root canvas's plane, then
 * taken into local coordinates, where the overridable RaycastLocal decides.
 */
#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::OnAttached() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
  if (EventSystem* events = engine().GetModule<EventSystem>()) events->AddEnabledGraphic(*this);
}

void Graphic::OnDisable() {
  // Goes through the list that holds the graphic, not through the engine, so a graphic that was
  // never listed has nothing to undo.
  if (listedIn_) listedIn_->RemoveEnabledGraphic(*this);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::drawnColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  Canvas* c = canvas();
  Vector2 root;
  return c && c->rootCanvas()->ScreenToRoot(screenPoint, eventCamera, root) && RaycastRoot(root);
}

bool Graphic::RaycastRoot(Vector2 rootPoint) const {
  const RectTransform* rt = rectTransform();
  Vector2 local;
  Rect own;
  return rt && rt->RootPointToLocal(rootPoint, local, own) && RaycastLocal(local, own);
}

Canvas* Graphic::RaycastRoot(uint64_t canvasVersion) const {
  // A hierarchy too deep for the chain never holds, so its canvases are looked up again on each
  // call.
  if (chainVersion_ == canvasVersion && chain_.Holds(transform())) return raycastRoot_;
  // Up to the topmost canvas; every canvas met below it is nested, and hides when off.
  Canvas* root = nullptr;
  bool hidden = false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject().GetComponent<Canvas>();
    if (!c) continue;
    // Tests the previous canvas only once another is met above it, so the topmost canvas's own
    // switch is not considered here.
    if (root && !root->enabled()) hidden = true;
    root = c;
  }
  raycastRoot_ = hidden ? nullptr : root;
  chain_.Record(transform());
  chainVersion_ = canvasVersion;
  return raycastRoot_;
}

}  // namespace engine
