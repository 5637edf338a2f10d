#pragma once

#include "engine/core/vector3.h"

namespace engine {

// A half-line from a camera through a screen point; direction has unit length.
struct CameraRay {
  Vector3 origin;
  Vector3 direction{0.f, 0.f, 1.f};

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
