/*
 * Builds the Bullet shape for a box collider from its size and the world scale, or none when the
 * result is not finite.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_state.h"

namespace engine {
namespace {
constexpr float kMinExtent = 0.001f;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 worldScale) {
  Vector3 extents = Vector3::Scale(size, worldScale) * 0.5f;
  // Must come before the clamp below, which would let a NaN through.
  if (!extents.IsFinite()) {
    Warn("box size is not a finite number; the collider is left out");
    return nullptr;
  }
  if (size.x <= 0.f || size.y <= 0.f || size.z <= 0.f) Warn("box size must be positive; using its magnitude");
  // Mirroring scales give negative extents, hence the magnitudes. A side of size 0 gets half
  // extent 0.001, and so a margin of 0.0002.
  extents = {std::max(std::abs(extents.x), kMinExtent), std::max(std::abs(extents.y), kMinExtent),
             std::max(std::abs(extents.z), kMinExtent)};
  auto shape = std::make_unique<btBoxShape>(ToBt(extents));
  // Bullet's margin lies inside the box; a thin box needs a thin margin.
  shape->setMargin(std::min(0.01f, std::min({extents.x, extents.y, extents.z}) * 0.2f));
  return shape;
}

}  // namespace engine
