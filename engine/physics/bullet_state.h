#pragma once

// What the physics world keeps per collider and per rigid body inside Bullet. Only the physics
// sources see this header, so the rest of the game never includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// How a collider takes part in the world.
enum class ColliderRole {
  Static,     // no rigid body: placed from its transform when that moves
  Kinematic,  // moves with a kinematic body (or follows a dynamic body's object)
  BodyShape,  // the shape of a dynamic body
};

struct ColliderState {
  Collider* collider = nullptr;
  Rigidbody* owner = nullptr;  // valid while registered
  ColliderRole role = ColliderRole::Static;
  bool trigger = false;
  bool registered = false;
  std::unique_ptr<btCollisionShape> shape;
  Vector3 shapeKey;
  Vector3 shapeScale;
  // Standalone object for Static and Kinematic roles.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  Vector3 lastPosition;
  Quaternion lastRotation;
  bool placed = false;
  // What the pose was computed from: unchanged, the pose is too.
  uint64_t placedFromVersion = 0;
  Vector3 placedFromCenter;
  // The box the broadphase knows, a little larger than the shape for moving colliders.
  btVector3 boxMin;
  btVector3 boxMax;
  bool boxValid = false;
  // The shape's own box where it was last placed, for finding trigger pairs.
  btVector3 exactMin;
  btVector3 exactMax;
  // The grid of trigger volumes it was last sorted into, -1 for none: a volume that moves or
  // leaves tells that grid it is out of date.
  int grid = -1;
};

struct BodyState {
  std::unique_ptr<btRigidBody> body;
  Collider* shapeCollider = nullptr;  // the collider whose shape the body uses
  bool inWorld = false;
  bool builtKinematic = false;
  // The pose written to the transform after the last step: a different pose found before the
  // next step means the game moved the object itself.
  Vector3 writtenPosition;
  Quaternion writtenRotation;
  bool written = false;
  Vector3 centreOffset;  // the shape collider's scaled centre, in the object's frame
  bool hasMove = false;
  Vector3 moveDelta;     // MovePosition requests of this step, added up
  Vector3 moveVelocity;  // the part of the step's velocity that carries the move
  Vector3 ownBefore;     // the body's own velocity before the step
  bool movedThisStep = false;
  Vector3 velocity;  // for bodies outside Bullet (kinematic, or dynamic without a shape)
  bool sleeping = false;
};

}  // namespace engine
