#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along one of the object's axes; height counts the two half-spheres.
class CapsuleCollider : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;
  float height = 2.f;
  int direction = Y;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) override;
  Vector3 ShapeKey() const override { return {radius, height, static_cast<float>(direction)}; }
};

}  // namespace engine
