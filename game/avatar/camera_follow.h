#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Transform;
}  // namespace engine

namespace lido {

// A camera that trails its target with smoothing, after everything else has moved. It looks at
// a point `lead` ahead of the target, so the target sits below the middle of the view with the
// club ahead of it, and that point stays inside the area (when one is set): walking to the far
// shore the club stays in sight behind the character. The camera keeps one height, whatever the
// target's own height does, so the view never swells or shrinks as the character walks.
class CameraFollow : public Behaviour {
 public:
  Ref<Transform> target;
  Vector3 offset;
  float lerpTime = 5.f;
  Vector3 lead;
  // The rectangle on the ground that the looked-at point keeps inside; empty when max < min.
  float minX = 0.f, maxX = -1.f, minZ = 0.f, maxZ = -1.f;

  void Start() override;
  void LateUpdate() override;

  // Where the camera goes for a target at `at`: the looked-at point kept inside the area, the
  // offset on top, at the camera's steady height.
  Vector3 Goal(Vector3 at) const;

 private:
  float groundY_ = 0.f;
};

}  // namespace lido
