#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) override;
  Vector3 ShapeKey() const override { return {radius, 0.f, 0.f}; }
};

}  // namespace engine
