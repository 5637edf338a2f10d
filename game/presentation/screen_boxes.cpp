/*
 * Turns the corners of overlay elements and world labels into upright boxes, measures letters and
 * tests boxes for overlap. World chains two steps that can also be called apart: Drawn rejects
 * labels with nothing to see, then the camera projects the corners and OnScreen rejects boxes out
 * of view. Nothing is stored between calls; a missing box is an empty optional and a missing
 * height is 0.
 */
#include "game/presentation/screen_boxes.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"

namespace lido {

namespace {

Rect Around(const Vector3 (&corners)[4]) {
  // Starting from the first corner instead of zero keeps the box tight wherever the corners lie.
  // Corners (2,1), (5,3), (4,6) and (1,4) of a turned element give x 1, y 1, width 4 and height 5.
  float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[0].x, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::optional<Rect> ScreenBoxes::Overlay(const RectTransform* element) {
  if (!element || !element->gameObject().activeInHierarchy()) return std::nullopt;
  Vector3 corners[4];
  element->GetWorldCorners(corners);
  return Around(corners);
}

std::optional<Rect> ScreenBoxes::World(const Text* label, const Camera* camera, Vector2 screen) {
  if (!camera || !Drawn(label)) return std::nullopt;
  Vector3 corners[4];
  label->rectTransform()->GetWorldCorners(corners);
  camera->WorldToScreenPoints(corners, 4);
  return OnScreen(corners, screen);
}

bool ScreenBoxes::Drawn(const Text* label) {
  if (!label || !label->gameObject().activeInHierarchy() || !label->enabled()) return false;
  return !label->text.empty() && label->color.a > 0.01f && label->rectTransform();
}

std::optional<Rect> ScreenBoxes::OnScreen(const Vector3 (&screenCorners)[4], Vector2 screen) {
  for (const Vector3& c : screenCorners) {
    // A point at or behind the camera has no usable projection, so a single such corner drops the
    // whole box.
    if (c.z <= 0.f) return std::nullopt;
  }
  const Rect box = Around(screenCorners);
  if (box.xMax() < 0.f || box.yMax() < 0.f || box.x > screen.x || box.y > screen.y) return std::nullopt;
  return box;
}

float ScreenBoxes::LetterHeight(const Text* label, const Camera* camera) {
  if (!label || !label->gameObject().activeInHierarchy() || !label->enabled()) return 0.f;
  const Canvas* canvas = label->canvas();
  if (!canvas) return 0.f;
  // Every label is measured every frame: the pose is read in one walk up its parents.
  Vector3 position, scale;
  Quaternion rotation;
  label->transform().GetWorldPose(position, rotation, scale);
  const float em = label->fontSize * scale.y;
  const Canvas* root = canvas;
  while (const Canvas* above = root->parentCanvas()) root = above;
  // The outermost canvas decides how the label is drawn. In overlay mode its scale factor is
  // enough, so this case must come before the camera check and works without a camera.
  if (root->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return em * root->scaleFactor();
  if (!camera) return 0.f;
  // One em is laid along the label's own up direction and both ends are projected, so the distance
  // between them takes in tilt and perspective.
  Vector3 ends[2] = {position, position + rotation * Vector3{0.f, 1.f, 0.f} * em};
  camera->WorldToScreenPoints(ends, 2);
  const Vector3& foot = ends[0];
  const Vector3& head = ends[1];
  if (foot.z <= 0.f || head.z <= 0.f) return 0.f;
  return (Vector2{head.x, head.y} - Vector2{foot.x, foot.y}).magnitude();
}

bool ScreenBoxes::Overlap(const Rect& a, const Rect& b, float touch) {
  // Negative when the boxes are apart. Spans 0 to 10 and 8 to 20 share 2 pixels, which counts with
  // touch 0 but not with touch 2.
  const float across = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float up = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return across > touch && up > touch;
}

bool ScreenBoxes::CoversAny(const Rect& box, const std::vector<Rect>& others, float touch) {
  return std::any_of(others.begin(), others.end(), [&](const Rect& o) { return Overlap(box, o, touch); });
}

}  // namespace lido
