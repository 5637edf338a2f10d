#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

struct BodyState;

// Axes a rigid body may not move or turn along; combine with |.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics world moves. A dynamic body falls, is stopped by solid colliders and
// slides along them; its shape is the first enabled solid collider on its own object. A
// kinematic body goes where its transform (or MovePosition) puts it, and trigger volumes still
// see it: moving things that must not be pushed are kinematic. Contacts are frictionless: bodies are
// steered by MovePosition, not by pushes.
class Rigidbody : public Behaviour {
 public:
  float mass = 1.f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;

  Rigidbody();
  ~Rigidbody() override;

  Vector3 position() const;
  // Teleports the body (no collision on the way).
  void SetPosition(Vector3 value);
  Quaternion rotation() const;
  void SetRotation(Quaternion value);
  Vector3 velocity() const;
  void SetVelocity(Vector3 value);

  // Moves the body to the point during the next physics step; solid colliders on the way stop
  // a dynamic body, which then slides along them. Moves asked for in the same step add up,
  // each measured from the body's position (so a step lift and a walk combine).
  void MovePosition(Vector3 target);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Stops the body until something moves or pushes it again.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<BodyState> state_;
  bool registered_ = false;
};

}  // namespace engine
