#include "game/avatar/stair_climb.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace lido {

void StairClimb::Awake() {
  rb = GetComponent<Rigidbody>();
  (void)stepSmooth;
}

void StairClimb::FixedUpdate() { stepClimb(); }

void StairClimb::stepClimb() {
  if (!rb || !stepRayUpper || !stepRayLower) return;
  // Straight ahead, then about 56 degrees to the right and to the left.
  static constexpr Vector3 kDirections[] = {{0.f, 0.f, 1.f}, {1.5f, 0.f, 1.f}, {-1.5f, 0.f, 1.f}};
  for (const Vector3& local : kDirections) {
    const Vector3 direction = transform().TransformDirection(local);
    if (!Physics::Raycast(stepRayLower->transform().position(), direction, maxDist, groundLayer)) continue;
    if (Physics::Raycast(stepRayUpper->transform().position(), direction, maxDist, groundLayer)) continue;
    // Every direction that finds the step asks for the same lift; one lift per step is that.
    rb->MovePosition(rb->position() + Vector3(0.f, stepHeight * Time::fixedDeltaTime(), 0.f));
    return;
  }
}

}  // namespace lido
