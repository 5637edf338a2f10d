/*
 * Builds the Bullet shape for a capsule from its radius, height and axis under the object's world
 * scale, and returns null when a scaled size is not finite.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_state.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 worldScale) {
  const float s[3] = {std::abs(worldScale.x), std::abs(worldScale.y), std::abs(worldScale.z)};
  int axis = direction;
  if (axis < X || axis > Z) {
    Warn("capsule direction must be 0, 1 or 2; using the y axis");
    axis = Y;
  }
  // The larger of the two scales across the axis sets the width: with axis 1 and scale (2, 1, 3),
  // radius 0.5 becomes 1.5.
  const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = radius * radial;
  float h = height * s[axis];
  if (!std::isfinite(r) || !std::isfinite(h)) {
    Warn("capsule size is not a finite number; the collider is left out");
    return nullptr;
  }
  if (radius <= 0.f || height < 0.f) Warn("capsule radius must be positive and height not negative; clamping");
  r = std::max(std::abs(r), 0.001f);
  // Bullet measures the straight part only; a capsule shorter than its width is a sphere.
  const float straight = std::max(std::abs(h) - 2.f * r, 0.f);
  switch (axis) {
    case X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
