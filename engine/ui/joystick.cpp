#include "engine/ui/joystick.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Unsigned angle in degrees between two directions.
float Angle(Vector2 a, Vector2 b) {
  const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.f;
  return std::acos(Mathf::Clamp(Vector2::Dot(a, b) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
}  // namespace

void Joystick::OnAttached() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input_.x, AxisOptions::Horizontal) : input_.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input_.y, AxisOptions::Vertical) : input_.y; }

void Joystick::Start() {
  baseRect = GetComponent<RectTransform>();
  canvas = GetComponentInParent<Canvas>();
  if (!canvas) Log::Error("The joystick \"" + gameObject().name + "\" is not on a canvas and will not move.");
  if (!background) Log::Error("The joystick \"" + gameObject().name + "\" has no ring and will not move.");
  const Vector2 centre{0.5f, 0.5f};
  if (RectTransform* ring = background.get()) ring->pivot = centre;
  if (RectTransform* knob = handle.get()) {
    knob->anchorMin = centre;
    knob->anchorMax = centre;
    knob->pivot = centre;
    knob->anchoredPosition = {};
  }
}

bool Joystick::Ready() const { return canvas && background; }

void Joystick::OnPointerDown(PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(PointerEventData& eventData) {
  if (!Ready()) return;
  const Camera* camera = canvas->renderMode == Canvas::RenderMode::WorldSpace ? canvas->eventCamera() : nullptr;
  const Rect ring = background->rect();
  const Vector2 position = background->LocalToScreen(ring.center(), camera);
  const Vector2 radius = ring.size() * 0.5f;
  const float scale = canvas->scaleFactor();
  if (radius.x <= 0.f || radius.y <= 0.f || scale <= 0.f) {
    input_ = {};  // a ring without size gives no direction
  } else {
    const Vector2 offset = eventData.position - position;
    input_ = {offset.x / (radius.x * scale), offset.y / (radius.y * scale)};
  }
  FormatInput();
  HandleInput(input_.magnitude(), input_.normalized(), radius, camera);
  if (RectTransform* knob = handle.get())
    knob->anchoredPosition = Vector2::Scale(input_, radius) * std::abs(handleRange);
}

void Joystick::OnPointerUp(PointerEventData&) {
  input_ = {};
  if (RectTransform* knob = handle.get()) knob->anchoredPosition = {};
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2, const Camera*) {
  // A negative range or dead zone from the level file counts by its size.
  if (magnitude > std::abs(deadZone)) {
    if (magnitude > 1.f) input_ = normalised;
  } else {
    input_ = {};
  }
}

void Joystick::FormatInput() {
  if (axisOptions == AxisOptions::Horizontal)
    input_ = {input_.x, 0.f};
  else if (axisOptions == AxisOptions::Vertical)
    input_ = {0.f, input_.y};
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0.f) return value;
  if (axisOptions != AxisOptions::Both) return value > 0.f ? 1.f : -1.f;
  // With both axes free, a direction snaps to the nearest of the eight compass points.
  const float angle = Angle(input_, {0.f, 1.f});
  if (snapAxis == AxisOptions::Horizontal) {
    if (angle < 22.5f || angle > 157.5f) return 0.f;
    return value > 0.f ? 1.f : -1.f;
  }
  if (snapAxis == AxisOptions::Vertical) {
    if (angle > 67.5f && angle < 112.5f) return 0.f;
    return value > 0.f ? 1.f : -1.f;
  }
  return value;
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
  const RectTransform* area = baseRect.get();
  const RectTransform* ring = background.get();
  if (!area || !ring) return {};
  const Camera* camera =
      canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace ? canvas->eventCamera() : nullptr;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(screenPosition, local, camera)) return {};
  // From the area's pivot to the ring's anchor point, so that the result can be written to
  // the ring's anchored position. The area's laid-out size is used rather than its size delta,
  // so a joystick area stretched over the screen works too.
  const Vector2 size = area->rect().size();
  return local + Vector2::Scale(area->pivot, size) - Vector2::Scale(ring->anchorMax, size);
}

}  // namespace engine
