#include "game/avatar/camera_follow.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"

namespace lido {

void CameraFollow::LateUpdate() {
  if (!Wired(target, *this, "target")) return;
  const Vector3 goal = target->position() + offset;
  transform().SetPosition(Vector3::Lerp(transform().position(), goal, Time::deltaTime() * lerpTime));
}

}  // namespace lido
