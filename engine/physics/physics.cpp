/*
 * Forwards static queries to the physics world of the current engine, which is added to the engine
 * if it has none yet.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  // The null hit asks for a yes or no only.
  return PhysicsWorld::Current().Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  // The hit is filled in only when the result is true; on a miss it keeps its old contents.
  return PhysicsWorld::Current().Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

bool Physics::CheckSphere(Vector3 centre, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  // The search stops at the first accepted collider that touches the sphere.
  return PhysicsWorld::Current().CheckSphere(centre, radius, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphere(centre, radius, mask, triggers);
}

}  // namespace engine
