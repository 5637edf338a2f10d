/*
 * Maps points between the world, the 0..1 viewport and window pixels, and picks the camera that
 * counts as the main one. World points pass through a View and ToViewport, and pixelRect then
 * scales them to pixels; ScreenToWorldPoint runs that mapping backwards, and ScreenPointToRay is
 * built on it. Nothing is kept between calls, so a new pose, lens or window size takes effect at
 * the next one.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
const std::string kMainCameraTag = "MainCamera";
}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  Engine::Current().ForEachObjectOfType<Camera>([&](Camera& c) {
    if (!c.isActiveAndEnabled()) return true;
    if (c.gameObject().CompareTag(kMainCameraTag)) {
      tagged = &c;
      return false;
    }
    if (!first) first = &c;
    return true;
  });
  return tagged ? tagged : first;
}

Rect Camera::pixelRect() const {
  const Vector2 screen = engine().input().screenSize;
  return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty rect counts as square, so that ToViewport never divides by a zero aspect.
  return r.width > 0.f && r.height > 0.f ? r.width / r.height : 1.f;
}

namespace {
float TanHalfFov(float fieldOfView) {
  // The clamp keeps the tangent positive and finite, since a half angle of 90 degrees has none. 60
  // degrees gives tan 30, about 0.577.
  return std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * Mathf::Deg2Rad);
}
}  // namespace

namespace {

// What placing points in the view needs from the camera, read once for any number of points.
struct View {
  Vector3 position;
  Quaternion inverse;
  float tanHalf;
  float aspect;
};

View ViewOf(const Camera& camera) {
  Vector3 position, scale;
  Quaternion rotation;
  camera.transform().GetWorldPose(position, rotation, scale);
  return {position, Quaternion::Inverse(rotation), TanHalfFov(camera.fieldOfView), camera.aspect()};
}

Vector3 ToViewport(const View& view, Vector3 world) {
  const Vector3 local = view.inverse * (world - view.position);
  // A point level with the camera would divide by zero. Negative depths keep their sign, so points
  // behind come out mirrored and callers must check the returned z, which is the unadjusted one.
  const float depth = std::abs(local.z) < 1e-7f ? 1e-7f : local.z;
  const float x = local.x / (depth * view.tanHalf * view.aspect);
  const float y = local.y / (depth * view.tanHalf);
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ToViewport(ViewOf(*this), world); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  WorldToScreenPoints(&world, 1);
  return world;
}

void Camera::WorldToScreenPoints(Vector3* points, size_t count) const {
  const View view = ViewOf(*this);
  const Rect r = pixelRect();
  for (size_t i = 0; i < count; ++i) {
    const Vector3 v = ToViewport(view, points[i]);
    points[i] = {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
  }
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // Undoes the viewport mapping: pixel 600 of an 800 wide rect at x 0 gives 0.5, halfway from the
  // centre to the right edge. An empty rect gives the centre.
  const float nx = r.width > 0.f ? (screen.x - r.x) / r.width * 2.f - 1.f : 0.f;
  const float ny = r.height > 0.f ? (screen.y - r.y) / r.height * 2.f - 1.f : 0.f;
  const float tanHalf = TanHalfFov(fieldOfView);
  const Vector3 local{nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // A second point one unit deeper gives the direction even when the near plane is 0 and nearPoint
  // is the camera itself.
  const Vector3 farther = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
  return {nearPoint, (farther - nearPoint).normalized()};
}

}  // namespace engine
