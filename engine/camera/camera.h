#pragma once

#include <cstddef>

#include "engine/camera/camera_ray.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/ui/rect.h"

namespace engine {

// A perspective view of the scene from its object, looking along the object's forward (+z).
// The window size comes from the input state's screenSize; `rect` is the part of the window it
// draws to, in 0..1 of the window.
class Camera : public Behaviour {
 public:
  using Registry = Camera;   // looked up every frame
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Rect rect{0.f, 0.f, 1.f, 1.f};
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  Rect pixelRect() const;
  float aspect() const;

  // x, y in screen pixels; z the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // WorldToScreenPoint for several points in place, the camera's pose read once.
  void WorldToScreenPoints(Vector3* points, size_t count) const;
  // x, y in screen pixels, z the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  CameraRay ScreenPointToRay(Vector2 screen) const;
};

}  // namespace engine
