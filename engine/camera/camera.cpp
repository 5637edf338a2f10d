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
  return r.width > 0.f && r.height > 0.f ? r.width / r.height : 1.f;
}

namespace {
float TanHalfFov(float fieldOfView) {
  return std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * Mathf::Deg2Rad);
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  const float depth = std::abs(local.z) < 1e-7f ? 1e-7f : local.z;
  const float tanHalf = TanHalfFov(fieldOfView);
  const float x = local.x / (depth * tanHalf * aspect());
  const float y = local.y / (depth * tanHalf);
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  const float nx = r.width > 0.f ? (screen.x - r.x) / r.width * 2.f - 1.f : 0.f;
  const float ny = r.height > 0.f ? (screen.y - r.y) / r.height * 2.f - 1.f : 0.f;
  const float tanHalf = TanHalfFov(fieldOfView);
  const Vector3 local{nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Vector3 farther = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
  return {nearPoint, (farther - nearPoint).normalized()};
}

}  // namespace engine
