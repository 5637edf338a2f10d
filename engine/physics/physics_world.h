#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class LayerTable;

// The scene's physics (Bullet), stepped in the frame loop's physics phase. Each step:
// kinematic bodies and static colliders take their transforms' poses, dynamic bodies are
// moved and integrated and write their poses back, then trigger contacts are reported.
//
// Trigger pairs are a trigger volume and any other collider, one of the two moving with a
// rigid body, on a layer pair the trigger matrix allows. After each step the touching pairs
// are compared with the previous step's: OnTriggerEnter for new pairs, OnTriggerStay for pairs
// that go on, OnTriggerExit for pairs that ended, also because a collider was disabled or its
// object deactivated. A destroyed collider's pairs end at once, so the side that stays hears
// OnTriggerExit while the destroyed collider still exists. Each event goes to the behaviours
// of both colliders' objects (and of the rigid body's object, when that is a parent), exits
// first, then enters, then stays, each in the colliders' creation order.
class PhysicsWorld : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The engine's physics world, added on first use.
  static PhysicsWorld& Get(Engine& engine);
  // The running engine's world.
  static PhysicsWorld& Current();

  LayerTable& layers();
  const LayerTable& layers() const;
  Vector3 gravity() const;
  void SetGravity(Vector3 value);

  void PhysicsStep(float fixedDeltaTime) override;
  void Shutdown() override;
  // Puts every collider where its transform is now, for queries between steps.
  void SyncTransforms();

  // The first collider on the ray within maxDistance (infinity for no limit).
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Whether any collider on the mask's layers touches the sphere.
  bool CheckSphere(Vector3 centre, float radius, LayerMask mask,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every collider on the mask's layers touching the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Number of trigger pairs touching after the last step.
  size_t triggerPairCount() const;

  // Called by colliders and rigid bodies.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ForgetCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
