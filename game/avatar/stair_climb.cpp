#include "game/avatar/stair_climb.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"

namespace lido {

void StairClimb::Awake() {
  rb = GetComponent<Rigidbody>();
  (void)stepSmooth;
}

void StairClimb::FixedUpdate() { stepClimb(); }

void StairClimb::stepClimb() {
  if (!Wired(rb, *this, "rb") || !Wired(stepRayUpper, *this, "stepRayUpper") ||
      !Wired(stepRayLower, *this, "stepRayLower"))
    return;
  // Straight ahead, then about 56 degrees to the right and to the left.
  static constexpr Vector3 kDirections[] = {{0.f, 0.f, 1.f}, {1.5f, 0.f, 1.f}, {-1.5f, 0.f, 1.f}};
  for (const Vector3& local : kDirections) {
    const Vector3 direction = transform().TransformDirection(local);
    if (!Physics::Raycast(stepRayLower->transform().position(), direction, maxDist, groundLayer)) continue;
    if (Physics::Raycast(stepRayUpper->transform().position(), direction, maxDist, groundLayer)) continue;
    // Every direction that finds the step asks for the same lift; one lift per step is that.
    // While it climbs the body does not fall: its own vertical speed is raised to cancel this
    // step's gravity, so the lift is not eaten by the ground contact or by a fall speed. A jump
    // keeps its speed.
    const float dt = Time::fixedDeltaTime();
    const Vector3 v = rb->velocity();
    rb->SetVelocity({v.x, std::max(v.y, -Physics::gravity().y * dt), v.z});
    rb->MovePosition(rb->position() + Vector3(0.f, stepHeight * dt, 0.f));
    return;
  }
}

}  // namespace lido
