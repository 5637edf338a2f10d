/*
 * Gives game code one interface to a rigid body whether or not its Bullet body exists yet. Getters
 * prefer the live Bullet body and otherwise fall back on the transform or the values kept in
 * BodyState. Pose setters write the transform first and then the Bullet body, so the two agree
 * between steps. Forces become velocity changes at once, while MovePosition only queues a
 * displacement.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get(engine()).AddBody(*this); }

// Looks the world up with GetModule, because Get would add a new one if none were there.
void Rigidbody::OnDisable() {
  if (auto* world = engine().GetModule<PhysicsWorld>()) world->RemoveBody(*this);
}

Vector3 Rigidbody::position() const {
  if (const btRigidBody* body = state_->body.get()) {
    const btTransform& pose = body->getWorldTransform();
    // Bullet's origin sits centreOffset away from the object's own position, so the rotated offset
    // comes off: origin (0,5,0), offset (0,1,0) and no rotation give (0,4,0).
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * state_->centreOffset;
  }
  return transform().position();
}

void Rigidbody::SetPosition(Vector3 value) {
  if (!value.IsFinite()) {
    Log::Error("rigid body on '" + gameObject().name + "': refused a position that is not a finite number");
    return;
  }
  transform().SetPosition(value);
  BodyState& bs = *state_;
  if (!bs.body) return;
  const Quaternion rotation = FromBt(bs.body->getWorldTransform().getRotation());
  bs.body->setWorldTransform(btTransform(ToBt(rotation), ToBt(value + rotation * bs.centreOffset)));
  bs.writtenPosition = transform().position();
  // A body put to sleep through Sleep() stays asleep when repositioned.
  if (!bs.sleeping) bs.body->activate(true);
}

Quaternion Rigidbody::rotation() const {
  if (const btRigidBody* body = state_->body.get()) return FromBt(body->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::SetRotation(Quaternion value) {
  transform().SetRotation(value);
  BodyState& bs = *state_;
  if (!bs.body) return;
  // Read before the new pose is set, since position() uses the body's current rotation; the object
  // then turns about its own position, not Bullet's origin.
  const Vector3 origin = position();
  bs.body->setWorldTransform(btTransform(ToBt(value), ToBt(origin + value * bs.centreOffset)));
  bs.writtenRotation = transform().rotation();
}

Vector3 Rigidbody::velocity() const {
  if (const btRigidBody* body = state_->body.get()) return FromBt(body->getLinearVelocity());
  return state_->velocity;
}

void Rigidbody::SetVelocity(Vector3 value) {
  if (!value.IsFinite()) {
    Log::Error("rigid body on '" + gameObject().name + "': refused a velocity that is not a finite number");
    return;
  }
  state_->velocity = value;
  if (isKinematic) return;
  state_->sleeping = false;
  if (btRigidBody* body = state_->body.get()) {
    body->setLinearVelocity(ToBt(value));
    body->activate(true);
  }
}

void Rigidbody::MovePosition(Vector3 target) {
  if (!target.IsFinite()) {
    Log::Error("rigid body on '" + gameObject().name + "': refused a move to a point that is not a finite number");
    return;
  }
  BodyState& bs = *state_;
  // Adds to any displacement still pending; Sleep() discards it.
  bs.moveDelta += target - position();
  bs.hasMove = true;
  bs.sleeping = false;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  if (!force.IsFinite()) {
    Log::Error("rigid body on '" + gameObject().name + "': refused a force that is not a finite number");
    return;
  }
  const float dt = Time::fixedDeltaTime();
  // A zero or negative mass counts as 1, which keeps the divisions below finite.
  const float m = mass > 0.f ? mass : 1.f;
  Vector3 change;
  switch (mode) {
    // With force 10, mass 2 and a step of 0.02, the velocity changes by 0.1.
    case ForceMode::Force: change = force * (dt / m); break;
    case ForceMode::Acceleration: change = force * dt; break;
    case ForceMode::Impulse: change = force / m; break;
    case ForceMode::VelocityChange: change = force; break;
  }
  SetVelocity(velocity() + change);
}

void Rigidbody::Sleep() {
  BodyState& bs = *state_;
  bs.sleeping = true;
  bs.velocity = Vector3::zero();
  bs.hasMove = false;
  bs.moveDelta = Vector3::zero();
  if (btRigidBody* body = bs.body.get()) {
    body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    // Forced, because Bullet's plain setActivationState is ignored on bodies whose deactivation is
    // disabled.
    body->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  state_->sleeping = false;
  if (btRigidBody* body = state_->body.get()) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // Bullet can put a body to sleep by itself, so its state takes precedence over the flag.
  if (const btRigidBody* body = state_->body.get()) return !body->isActive();
  return state_->sleeping;
}

}  // namespace engine
