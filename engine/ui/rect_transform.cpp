/*
 * Lays out interface rectangles and converts points between an element, its root canvas, the world
 * and the screen. An element's rectangle is relative to its own pivot, which is its local origin,
 * and depends on the parent's rectangle, so sizes are worked out from the top down. Points then
 * climb the same chain one parent at a time, or descend it in reverse. The root canvas ends the
 * chain and takes over the steps to and from world and screen.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0.f) return v;
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

bool RectTransform::IsCanvasRoot() const {
  const Canvas* own = gameObject().GetComponent<Canvas>();
  return own && own->isRootCanvas();
}

// For a root canvas the parent rectangle is ignored.
Rect RectTransform::RectIn(Rect parent) const {
  const Canvas* own = gameObject().GetComponent<Canvas>();
  if (!own || !own->isRootCanvas()) return AnchoredRectIn(parent);
  // An overlay's root always covers the window; a world-space root has its own size.
  const Vector2 size = own->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? own->size() : sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Anchors claim a share of the parent and sizeDelta is added to it. In a 200 by 100 parent,
// anchors (0, 0) to (1, 0.5) with sizeDelta (-20, 10) give 180 by 60; a centred pivot puts the
// lower-left corner at (-90, -30).
Rect RectTransform::AnchoredRectIn(Rect parent) const {
  const Vector2 size = Vector2::Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Lists this element first and its highest ancestor below the root canvas last, each with its
// parent's rectangle. It is empty for a root canvas, so callers that read front() rule that case
// out first. The result is chain_ itself, refilled by each call: use it before calling Chain
// again. Without a root canvas the top element gets an empty parent rectangle, leaving it just its
// sizeDelta as size.
const std::vector<RectTransform::Link>& RectTransform::Chain() const {
  std::vector<Link>& links = chain_;
  links.clear();
  const RectTransform* r = this;
  while (r && !r->IsCanvasRoot()) {
    const RectTransform* parent = r->parentRect();
    links.push_back({r, {}});
    r = parent;
  }
  // Top down, each element's rectangle is the next one's parent.
  Rect parent = r ? r->RectIn({}) : Rect{};
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    it->parent = parent;
    parent = it->element->RectIn(parent);
  }
  return links;
}

Rect RectTransform::rect() const {
  if (IsCanvasRoot()) return RectIn({});
  const std::vector<Link>& links = Chain();
  return RectIn(links.front().parent);
}

Vector2 RectTransform::localScale2D() const {
  const Vector3 s = transform().localScale;
  return {s.x, s.y};
}

float RectTransform::localRotationZ() const {
  // Most elements are not turned at all: no need to turn an axis to find out.
  const Quaternion& q = transform().localRotation;
  if (q.x == 0.f && q.y == 0.f && q.z == 0.f) return 0.f;
  // The turn of the local x axis within the plane; a tilt out of the plane is not drawn.
  const Vector3 x = q * Vector3::right();
  // An x axis pointing straight out of the plane has no direction within it, so it counts as not
  // turned.
  if (std::abs(x.x) < 1e-7f && std::abs(x.y) < 1e-7f) return 0.f;
  return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

RectTransform* RectTransform::parentRect() const {
  if (IsCanvasRoot()) return nullptr;
  // Plain objects between two elements are looked through, as if they were not there.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// Where the pivot lies in the parent's coordinates: the pivot's share of the way between the
// anchors, plus anchoredPosition. In a parent spanning (-100, -50) to (100, 50), both anchors at
// (1, 1) and an offset of (-10, -10) give (90, 40).
Vector2 RectTransform::PivotIn(Rect parent) const {
  const Vector2 low = parent.min() + Vector2::Scale(anchorMin, parent.size());
  const Vector2 high = parent.min() + Vector2::Scale(anchorMax, parent.size());
  return low + Vector2::Scale(high - low, pivot) + anchoredPosition;
}

Vector2 RectTransform::LocalToParent(Vector2 local, Rect parent) const {
  LocalToParent(&local, 1, parent);
  return local;
}

// Converts the points in place: scale, then turn, then move to the pivot. ParentToLocal undoes
// these in the opposite order, so the two must change together. Scale and angle are read once for
// the whole batch.
void RectTransform::LocalToParent(Vector2* points, size_t count, Rect parent) const {
  const Vector2 pivot = PivotIn(parent);
  const Vector2 scale = localScale2D();
  const float degrees = localRotationZ();
  float c = 1.f, s = 0.f;
  if (degrees != 0.f) {
    const float r = degrees * Mathf::Deg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  for (size_t i = 0; i < count; ++i) {
    const Vector2 v = Vector2::Scale(scale, points[i]);
    points[i] = pivot + (degrees == 0.f ? v : Vector2{c * v.x - s * v.y, s * v.x + c * v.y});
  }
}

bool RectTransform::ParentToLocal(Vector2 parentPoint, Rect parent, Vector2& local) const {
  const Vector2 scale = localScale2D();
  // A scale of zero flattens the element and cannot be undone; local is then left as it was.
  if (std::abs(scale.x) < 1e-12f || std::abs(scale.y) < 1e-12f) return false;
  const Vector2 turned = Rotate(parentPoint - PivotIn(parent), -localRotationZ());
  local = {turned.x / scale.x, turned.y / scale.y};
  return true;
}

Vector2 RectTransform::LocalToRoot(Vector2 local) const {
  if (IsCanvasRoot()) return local;
  const std::vector<Link>& links = Chain();
  // Climbs from this element outwards, since each result is the input in the next parent's
  // coordinates.
  for (const Link& link : links) local = link.element->LocalToParent(local, link.parent);
  return local;
}

bool RectTransform::TryRootToLocal(Vector2 root, Vector2& local, Rect* ownRect) const {
  if (IsCanvasRoot()) {
    local = root;
    if (ownRect) *ownRect = RectIn({});
    return true;
  }
  const std::vector<Link>& links = Chain();
  // Descends from the top, the reverse of LocalToRoot. The point is passed by value, so root can
  // also receive the result.
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    if (!it->element->ParentToLocal(root, it->parent, root)) return false;
  }
  local = root;
  if (ownRect) *ownRect = RectIn(links.front().parent);
  return true;
}

// Returns the origin when a scale on the way cannot be undone; callers that must tell this apart
// use TryRootToLocal.
Vector2 RectTransform::RootToLocal(Vector2 root) const {
  Vector2 local;
  return TryRootToLocal(root, local) ? local : Vector2{};
}

bool RectTransform::ContainsRootPoint(Vector2 rootPoint) const {
  Vector2 local;
  Rect own;
  return TryRootToLocal(rootPoint, local, &own) && own.Contains(local);
}

Vector3 RectTransform::LocalToWorld(Vector2 local) const {
  const Vector2 root = LocalToRoot(local);
  Canvas* c = canvas();
  if (!c) return {root.x, root.y, 0.f};
  return c->rootCanvas()->RootToWorld(root);
}

Vector2 RectTransform::LocalToScreen(Vector2 local, const Camera* camera) const {
  const Vector3 world = LocalToWorld(local);
  Canvas* c = canvas();
  if (!c) return {world.x, world.y};
  Canvas* top = c->rootCanvas();
  // An overlay's world coordinates are returned as screen pixels without a camera. For other
  // canvases a null camera means the canvas's own event camera, and if there is none the world x
  // and y are returned.
  if (top->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
  const Camera* cam = camera ? camera : top->eventCamera();
  if (!cam) return {world.x, world.y};
  const Vector3 screen = cam->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  // One walk up the elements and one up the transforms for all four corners: labels are boxed
  // every frame to keep the screen's hints clear of them.
  Rect r;
  const std::vector<Link>* links = nullptr;
  if (IsCanvasRoot()) {
    r = RectIn({});
  } else {
    // The pointer stays good through the loop below because LocalToParent works from the stored
    // parent rectangles and does not call Chain.
    links = &Chain();
    r = RectIn(links->front().parent);
  }
  // Corner order is bottom-left, top-left, top-right, bottom-right, as seen before any turn or
  // mirroring.
  Vector2 root[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  if (links) {
    for (const Link& link : *links) link.element->LocalToParent(root, 4, link.parent);
  }
  Canvas* c = canvas();
  if (!c) {
    for (int i = 0; i < 4; ++i) corners[i] = {root[i].x, root[i].y, 0.f};
    return;
  }
  c->rootCanvas()->RootToWorld(root, corners, 4);
}

// Fails without a canvas, when the screen point cannot be placed on the root canvas, or when a
// scale on the way down is zero.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint, const Camera* camera) const {
  Canvas* c = canvas();
  if (!c) return false;
  Vector2 root;
  if (!c->rootCanvas()->ScreenToRoot(screenPoint, camera, root)) return false;
  return TryRootToLocal(root, localPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  Canvas* c = canvas();
  Vector2 root;
  return c && c->rootCanvas()->ScreenToRoot(screenPoint, camera, root) && ContainsRootPoint(root);
}

}  // namespace engine
