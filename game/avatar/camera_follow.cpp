/*
 * Start takes the target's height once, Goal turns a target position into a camera position, and
 * LateUpdate covers part of the way there.
 */
#include "game/avatar/camera_follow.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"

namespace lido {

void CameraFollow::Start() {
  if (target) groundY_ = target->position().y;
}

Vector3 CameraFollow::Goal(Vector3 at) const {
  Vector3 look = at + lead;
  if (maxX >= minX) look.x = std::clamp(look.x, minX, maxX);
  if (maxZ >= minZ) look.z = std::clamp(look.z, minZ, maxZ);
  look.y = groundY_;
  return look + offset;
}

void CameraFollow::LateUpdate() {
  if (!Wired(target, *this, "target")) return;
  const Vector3 goal = Goal(target->position());
  // With lerpTime 5, a 0.02 s frame closes a tenth of the remaining gap.
  transform().SetPosition(Vector3::Lerp(transform().position(), goal, Time::deltaTime() * lerpTime));
}

}  // namespace lido
