#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/ui/parent_chain.h"

namespace engine {

class Camera;
class EventSystem;
class RectTransform;

// The root of a tree of interface elements. A screen overlay covers the window and is laid out
// in canvas units scaled from a reference resolution; a world-space canvas is a flat panel in
// the scene (progress rings, price labels) placed by its object's transform.
class Canvas : public Behaviour {
 public:
  using Registry = Canvas;  // looked up every frame
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // MatchWidthOrHeight follows matchWidthOrHeight; Expand scales so that the whole reference
  // layout fits the screen, whichever way the screen is turned (the other axis grows).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher orders are drawn, and hit, on top.
  int sortingOrder = 0;
  // The camera that sees a world-space canvas; empty means the main camera.
  Ref<Camera> worldCamera;

  // Overlay scaling: the layout is made for referenceResolution and scaled by the window's
  // width (matchWidthOrHeight 0), its height (1) or a blend of the two.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float constantScaleFactor = 1.f;  // for ConstantPixelSize

  ~Canvas() override;
  void OnAttached() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit (1 for world-space canvases).
  float scaleFactor() const;
  Vector2 screenSize() const;
  // The size of the canvas's own rectangle in canvas units.
  Vector2 size() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas();
  // The nearest canvas above this one, or null for a root canvas.
  Canvas* parentCanvas() const;
  // The camera that turns screen points into rays for this canvas; null for an overlay.
  Camera* eventCamera() const;

  // The canvas's own rectangle, if its object has one.
  RectTransform* rectTransform() const;
  // From the canvas's local plane (relative to its pivot) to the scene: screen pixels with z 0
  // for an overlay, scene coordinates for a world-space canvas.
  Vector3 RootToWorld(Vector2 rootPoint) const;
  // RootToWorld for several points at once: `world[i]` for `root[i]`.
  void RootToWorld(const Vector2* root, Vector3* world, size_t count) const;
  // The other way for a screen point; false when the point's ray misses a world-space canvas.
  bool ScreenToRoot(Vector2 screenPoint, const Camera* camera, Vector2& rootPoint, float* distance = nullptr) const;

 private:
  friend class EventSystem;
  // Tells the event system that canvases came, went, turned on or off: what is cached about
  // the canvases above an element is worked out again.
  void NoteChange() const;

  EventSystem* events_ = nullptr;
  // The parent canvas as last looked up, kept while nothing above moved and no canvas changed.
  mutable ParentChain chain_;
  mutable uint64_t chainVersion_ = 0;
  mutable Canvas* parentCanvas_ = nullptr;
  // The event system's raycast in which a raycast target under this canvas was last seen.
  uint64_t targetSeenIn_ = 0;
};

}  // namespace engine
