/*
 * Ties a collider's life to the physics world: enabling registers it, disabling removes it, and
 * destruction also ends its trigger pairs.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<ColliderState>()) { state_->collider = this; }
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
  // A registered collider answers with the owner the world last resolved, null meaning static;
  // otherwise the parents are searched.
  if (state_ && state_->registered) return state_->owner;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Get(engine()).AddCollider(*this); }

void Collider::OnDisable() {
  // Unlike Get, GetModule does not add a world when the engine has none.
  if (auto* world = engine().GetModule<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (auto* world = engine().GetModule<PhysicsWorld>()) world->ForgetCollider(*this);
}

void Collider::Warn(const std::string& problem) {
  if (warned_) return;
  warned_ = true;
  Log::Error("collider on '" + gameObject().name + "': " + problem);
}

}  // namespace engine
