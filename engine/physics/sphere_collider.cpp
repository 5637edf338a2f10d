/*
 * Builds a Bullet sphere from the radius and world scale, or no shape when their product is not
 * finite.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_state.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 worldScale) {
  // Mirrored axes count by size: radius 0.5 with scale (-2, 1, 1) gives 1.
  const float scale = std::max({std::abs(worldScale.x), std::abs(worldScale.y), std::abs(worldScale.z)});
  float r = radius * scale;
  if (!std::isfinite(r)) {
    Warn("sphere radius is not a finite number; the collider is left out");
    return nullptr;
  }
  if (radius <= 0.f) Warn("sphere radius must be positive; using a tiny sphere");
  // A zero scale still yields a sphere of 0.001.
  r = std::max(std::abs(r), 0.001f);
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
