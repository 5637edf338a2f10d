/*
 * Relates a canvas's own units to screen pixels or scene coordinates and converts points both
 * ways. Sizes and overlay conversions rest on scaleFactor(), which in turn rests on the cached
 * parent lookup. That cache depends on the lifecycle methods reporting to the event system through
 * NoteChange(). RootToWorld and ScreenToRoot undo each other, so a change to the mapping in one
 * belongs in the other too.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Canvases below may still hold this one as their cached parent, so its end must be reported.
Canvas::~Canvas() { NoteChange(); }

void Canvas::OnAttached() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  // The event system comes with the first canvas to wake; one attached later tells it at once.
  events_ = engine().GetModule<EventSystem>();
  NoteChange();
}

void Canvas::Awake() {
  // A scene with a canvas wants pointer events.
  events_ = &EventSystem::Ensure(engine());
}

void Canvas::OnEnable() { NoteChange(); }

void Canvas::OnDisable() { NoteChange(); }

void Canvas::NoteChange() const {
  // With no event system there is nothing to tell: parentCanvas() then skips its cache and
  // searches on each call.
  if (events_) events_->CanvasesChanged();
}

Vector2 Canvas::screenSize() const { return engine().input().screenSize; }

float Canvas::scaleFactor() const {
  // A nested canvas takes its scale from above; its own render mode and scaling settings are not
  // read.
  if (const Canvas* above = parentCanvas()) return above->scaleFactor();
  if (renderMode == RenderMode::WorldSpace) return 1.f;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  const Vector2 screen = screenSize();
  if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  // The smaller ratio wins: a 1920x1080 window with a 1080x1920 reference gives min(1.78, 0.5625)
  // = 0.5625, so the canvas is about 3413x1920 units.
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  // Blending in log space keeps a half-and-half match fair to both axes.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // With a width ratio of 2, a height ratio of 0.5 and a match of 0.5, the logs 1 and -1 average
  // to 0 and the scale is 1; a plain average would give 1.25.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  if (isRootCanvas() && renderMode == RenderMode::ScreenSpaceOverlay) return screenSize() / scaleFactor();
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect().size() : Vector2{100.f, 100.f};
}

Canvas* Canvas::parentCanvas() const {
  // Asked for every element drawn and hit: looked up again only when something above moved or
  // a canvas changed.
  if (events_ && chainVersion_ == events_->canvasVersion() && chain_.Holds(transform())) return parentCanvas_;
  const Transform* parent = transform().parent();
  // The search starts at the parent so that this canvas is not found as its own parent. A null
  // result is cached as well, which spares root canvases the search.
  parentCanvas_ = parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
  chain_.Record(transform());
  chainVersion_ = events_ ? events_->canvasVersion() : 0;
  return parentCanvas_;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  while (Canvas* above = root->parentCanvas()) root = above;
  return root;
}

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* cam = worldCamera.get()) return cam;
  return Camera::main();
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

namespace {
// Without a RectTransform the pivot is taken as the centre: a 100x100 canvas starts at (-50, -50).
Rect RootRect(const Canvas& canvas) {
  if (const RectTransform* rt = canvas.rectTransform()) return rt->rect();
  const Vector2 size = canvas.size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}
}  // namespace

Vector3 Canvas::RootToWorld(Vector2 rootPoint) const {
  if (renderMode == RenderMode::WorldSpace) return transform().TransformPoint({rootPoint.x, rootPoint.y, 0.f});
  // Moves the origin from the pivot to the rectangle's low corner, then scales: with a corner of
  // (-540, -960) and a scale of 0.5, the pivot lands on pixel (270, 480).
  const Vector2 screen = (rootPoint - RootRect(*this).min()) * scaleFactor();
  return {screen.x, screen.y, 0.f};
}

void Canvas::RootToWorld(const Vector2* root, Vector3* world, size_t count) const {
  if (renderMode == RenderMode::WorldSpace) {
    for (size_t i = 0; i < count; ++i) world[i] = {root[i].x, root[i].y, 0.f};
    transform().TransformPoints(world, count);
    return;
  }
  // The corner and scale are the same for all points, so they are fetched once, outside the loop.
  const Vector2 low = RootRect(*this).min();
  const float scale = scaleFactor();
  for (size_t i = 0; i < count; ++i) {
    const Vector2 screen = (root[i] - low) * scale;
    world[i] = {screen.x, screen.y, 0.f};
  }
}

// On false, rootPoint is left untouched and distance, if given, is 0.
bool Canvas::ScreenToRoot(Vector2 screenPoint, const Camera* camera, Vector2& rootPoint, float* distance) const {
  if (distance) *distance = 0.f;
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    const float scale = scaleFactor();
    if (scale <= 0.f) return false;
    rootPoint = screenPoint / scale + RootRect(*this).min();
    return true;
  }
  const Camera* cam = camera ? camera : eventCamera();
  if (!cam) return false;
  const CameraRay ray = cam->ScreenPointToRay(screenPoint);
  const Vector3 normal = transform().forward();
  const float facing = Vector3::Dot(ray.direction, normal);
  // A ray nearly parallel to the panel would make the division below blow up.
  if (std::abs(facing) < 1e-6f) return false;
  // Distance along the ray to the panel's plane. It works from either side, since both dot
  // products change sign together; a negative result means the plane lies behind the ray's origin.
  const float along = Vector3::Dot(transform().position() - ray.origin, normal) / facing;
  if (along < 0.f) return false;
  const Vector3 local = transform().InverseTransformPoint(ray.GetPoint(along));
  if (!local.IsFinite()) return false;
  rootPoint = {local.x, local.y};
  if (distance) *distance = along;
  return true;
}

}  // namespace engine
