#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) override;
  Vector3 ShapeKey() const override { return size; }
};

}  // namespace engine
