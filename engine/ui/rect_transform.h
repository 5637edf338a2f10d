#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;

// The 2D layout of an interface element, beside the object's 3D Transform. The element's
// rectangle is placed in its parent's rectangle by anchors, pivot, anchored position and size;
// its scale and its turn in the plane are the object's Transform local scale (x, y) and
// rotation about z, so that tweens on the transform move the element as well.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.f, 100.f};
  Vector2 pivot{0.5f, 0.5f};

  // The element's rectangle in its own coordinates, whose origin is the pivot.
  Rect rect() const;
  Vector2 localScale2D() const;
  float localRotationZ() const;  // degrees, counter-clockwise

  // The parent's rectangle transform; null for a canvas's root or an element outside a canvas.
  RectTransform* parentRect() const;
  // The canvas this element is drawn on (the nearest Canvas up the tree), or null.
  Canvas* canvas() const;

  // Own coordinates to the root canvas's plane and back.
  Vector2 LocalToRoot(Vector2 local) const;
  Vector2 RootToLocal(Vector2 root) const;
  // Own coordinates to the scene (screen pixels with z 0 on an overlay).
  Vector3 LocalToWorld(Vector2 local) const;
  Vector3 position() const { return LocalToWorld({}); }
  // Own coordinates to screen pixels; a world-space canvas needs a camera (null: the canvas's).
  Vector2 LocalToScreen(Vector2 local, const Camera* camera = nullptr) const;
  // Corners in the scene, in order lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 corners[4]) const;

  // A screen point in the element's own coordinates; false when the point cannot be placed on
  // the element's plane (a world-space canvas the point's ray misses, or no canvas at all).
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint, const Camera* camera = nullptr) const;
  bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr) const;
  // Whether a point of the root canvas's plane lies on the element.
  bool ContainsRootPoint(Vector2 rootPoint) const;
  // A point of the root canvas's plane in own coordinates, with the rectangle as laid out.
  bool RootPointToLocal(Vector2 rootPoint, Vector2& localPoint, Rect& ownRect) const {
    return TryRootToLocal(rootPoint, localPoint, &ownRect);
  }

  // Single layout steps, for walks that go down a whole tree at once (hit testing, drawing).
  // The root of a canvas's tree: the rectangle of a canvas that has no canvas above it.
  bool IsCanvasRoot() const;
  // The element's rectangle and pivot, laid out in a parent rectangle.
  Rect RectIn(Rect parent) const;
  // The same for an element known not to be a canvas root, without looking for its canvas.
  Rect AnchoredRectIn(Rect parent) const;
  Vector2 PivotIn(Rect parent) const;
  Vector2 LocalToParent(Vector2 local, Rect parent) const;
  // LocalToParent for several points in place, the element's turn worked out once.
  void LocalToParent(Vector2* points, size_t count, Rect parent) const;
  // False when the element is squashed flat (a zero scale) and the point has no local place.
  bool ParentToLocal(Vector2 parentPoint, Rect parent, Vector2& local) const;

 private:
  // From the element up to, not including, the canvas root, with the rectangle each one is
  // laid out in: one walk instead of one per level.
  struct Link {
    const RectTransform* element;
    Rect parent;
  };
  // Fills chain_ and returns it.
  const std::vector<Link>& Chain() const;
  bool TryRootToLocal(Vector2 root, Vector2& local, Rect* ownRect = nullptr) const;
  // Kept from call to call, so that placing an element allocates nothing after its first time.
  mutable std::vector<Link> chain_;
};

}  // namespace engine
