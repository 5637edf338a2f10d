#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderState;

// A collision shape on a scene object: solid, or a trigger volume that reports who is inside.
// It takes part in the physics world while it is enabled and its object is active. A collider
// belongs to the nearest enabled rigid body on its object or a parent; without one it is static.
class Collider : public Behaviour {
 public:
  // Offset of the shape from the object's origin, in the object's local frame.
  Vector3 center;
  bool isTrigger = false;

  Collider();
  ~Collider() override;

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Creation order in the physics world: the order trigger reports follow.
  uint64_t physicsId() const { return physicsId_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape for the object's world scale, or null (after one log line) when its sizes are
  // unusable. The shape is centred on the collider's centre.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) = 0;
  // Changes whenever the shape must be rebuilt (sizes or direction).
  virtual Vector3 ShapeKey() const = 0;
  // One log line per collider for unusable sizes.
  void Warn(const std::string& problem);

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderState> state_;
  uint64_t physicsId_ = 0;
  bool warned_ = false;
};

}  // namespace engine
