#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_grid.h"
#include "engine/physics/bullet_allocator.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_overlap.h"

namespace engine {
namespace {

ColliderState* StateOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

bool Moved(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() > 1e-10f; }
constexpr btScalar kBoxSlack = 0.8f;

bool Turned(Quaternion a, Quaternion b) { return std::abs(Quaternion::Dot(a, b)) < 1.f - 1e-7f; }

btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

enum class TriggerEvent { Enter, Stay, Exit };

// A trigger pair found touching in this step: light to sort.
struct TouchingPair {
  uint64_t first;  // the smaller physics id
  uint64_t second;
  Collider* a;  // the collider with the smaller id
  Collider* b;
  bool operator<(const TouchingPair& o) const { return first != o.first ? first < o.first : second < o.second; }
  bool operator==(const TouchingPair& o) const { return first == o.first && second == o.second; }
};

struct TriggerPair {
  TriggerPair() = default;
  explicit TriggerPair(const TouchingPair& t) : first(t.first), second(t.second), a(t.a), b(t.b) {}
  uint64_t first = 0;  // the smaller physics id
  uint64_t second = 0;
  Collider* a = nullptr;  // the collider with the smaller id
  Collider* b = nullptr;
  // Held only for pairs kept between steps: a collider may be gone by the next report.
  Ref<Collider> refA;
  Ref<Collider> refB;
  bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
};

}  // namespace

struct PhysicsWorld::Impl {
  // Decides which broadphase pairs exist at all: solid pairs that involve a dynamic body, on
  // layer pairs the matrix allows. Trigger pairs are found apart from Bullet (FindTouchingPairs):
  // kept in the broadphase, hundreds of kinematic bodies passing through trigger volumes made
  // it add and drop pairs all the time.
  struct PairFilter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const ColliderState* a = StateOf(static_cast<btCollisionObject*>(p0->m_clientObject));
      const ColliderState* b = StateOf(static_cast<btCollisionObject*>(p1->m_clientObject));
      if (!a || !b || a->trigger || b->trigger) return false;
      return impl->PairAllowed(a, b);
    }
  };
  // Bullet computes contacts only for solid pairs; trigger pairs are confirmed after the step.
  struct Dispatcher : btCollisionDispatcher {
    Impl* impl = nullptr;
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      const ColliderState* sa = StateOf(a);
      const ColliderState* sb = StateOf(b);
      if (!sa || !sb || sa->trigger || sb->trigger) return false;
      return impl->PairAllowed(sa, sb);
    }
  };

  LayerTable layers;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  // Bounding volume trees: hundreds of small kinematic moves per step.
  btDbvtBroadphase broadphase;
  PairFilter filter;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Vector3 gravity{0.f, -9.81f, 0.f};

  std::vector<Collider*> colliders;  // registered, in registration order
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> dirtyColliders;
  std::vector<Rigidbody*> dirtyBodies;
  std::vector<Collider*> resolvingColliders;
  std::vector<Rigidbody*> resolvingBodies;
  std::vector<ColliderState*> followers;  // found by the last PlaceColliders
  std::vector<TriggerPair> pairs;         // touching after the last step, sorted
  std::vector<TriggerPair> scratch;
  std::vector<TouchingPair> touching;
  std::vector<TriggerPair> exits;
  std::vector<size_t> enters, stays;
  // Colliders that may take part in trigger pairs this step, and the trigger volumes' cells.
  // What the pair tests read, copied once per step: reading it through each collider and its
  // object for every test missed the cache every time.
  struct Candidate {
    ColliderState* state;
    btCollisionObject* object;
    btVector3 lo, hi;
    uint64_t id;
    const Rigidbody* owner;
    int layer;
    bool trigger;
  };
  std::vector<Candidate> candidates;
  // The trigger volumes sorted into grids by GridOf, kept from step to step: most volumes lie
  // still for many steps (pickups on the ground, furniture). A grid is gathered and sorted again
  // only when one of its volumes moved, came, went or changed layer (see ColliderState::grid).
  static constexpr size_t kGrids = 2 * LayerTable::kCount;
  std::array<BoxGrid, kGrids> triggerGrids;
  std::array<std::vector<Candidate>, kGrids> gridVolumes;  // what each grid's ids stand for
  std::array<std::vector<uint32_t>, kGrids> testedWith;    // per volume, the last collider tested
  uint64_t usedGrids = 0;                                  // the grids with volumes
  uint64_t staleGrids = ~uint64_t{0};
  uint64_t nextId = 1;

  Impl() {
    dispatcher.impl = this;
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Standalone colliders sleep in Bullet; their boxes are updated here when they move.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (Collider* c : colliders) RemoveObject(*c->state_);
    for (Rigidbody* b : bodies) RemoveBulletBody(*b);
  }

  // --- pair rules -------------------------------------------------------------------------

  bool PairAllowed(const ColliderState* a, const ColliderState* b) const {
    if (!a || !b || !a->registered || !b->registered) return false;
    if (a->owner && a->owner == b->owner) return false;
    const int la = a->collider->gameObject().layer;
    const int lb = b->collider->gameObject().layer;
    if (a->trigger || b->trigger) return (a->owner || b->owner) && layers.Triggers(la, lb);
    const bool dynamic = a->role == ColliderRole::BodyShape || b->role == ColliderRole::BodyShape;
    return dynamic && layers.Collides(la, lb);
  }

  bool Accepts(const ColliderState* s, LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!s || !s->registered) return false;
    if (s->trigger && triggers == QueryTriggerInteraction::Ignore) return false;
    return mask.Contains(s->collider->gameObject().layer);
  }

  // --- registration -----------------------------------------------------------------------

  static Rigidbody* FindOwner(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      for (const auto& component : t->gameObject().components()) {
        if (auto* body = ComponentCast<Rigidbody>(component.get()); body && body->registered_) return body;
      }
    }
    return nullptr;
  }

  static Collider* FirstSolidCollider(const GameObject& object) {
    for (const auto& component : object.components()) {
      auto* c = ComponentCast<Collider>(component.get());
      if (c && c->state_ && c->state_->registered && !c->isTrigger) return c;
    }
    return nullptr;
  }

  void MarkDirty(Collider& c) {
    if (std::find(dirtyColliders.begin(), dirtyColliders.end(), &c) == dirtyColliders.end())
      dirtyColliders.push_back(&c);
  }
  void MarkDirty(Rigidbody& b) {
    if (std::find(dirtyBodies.begin(), dirtyBodies.end(), &b) == dirtyBodies.end()) dirtyBodies.push_back(&b);
  }
  // Every collider under a body may change owner or role when the body changes. Walked in place,
  // parents before children, because an object taken from or sent back to its pool does this.
  void MarkSubtreeDirty(Rigidbody& b) { MarkSubtreeDirty(b.transform()); }
  void MarkSubtreeDirty(const Transform& t) {
    t.gameObject().ForEachComponent<Collider>([&](Collider& c) {
      if (c.state_ && c.state_->registered) MarkDirty(c);
    });
    for (const Transform* child : t.children()) MarkSubtreeDirty(*child);
  }

  void AddCollider(Collider& c) {
    ColliderState& s = *c.state_;
    s.collider = &c;
    if (c.physicsId_ == 0) c.physicsId_ = nextId++;
    if (s.registered) return;
    s.registered = true;
    colliders.push_back(&c);
    // The trigger search holds at most one entry per registered collider: given room for all
    // of them now, it never grows during a step (pooled pieces register and leave all the time,
    // and the list of registered colliders keeps its room).
    if (candidates.capacity() < colliders.capacity()) {
      candidates.reserve(colliders.capacity());
    }
    MarkDirty(c);
    if (Rigidbody* owner = FindOwner(c)) MarkDirty(*owner);
  }

  void RemoveCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    RemoveObject(s);
    if (s.owner && s.owner->state_->shapeCollider == &c) {
      RemoveBulletBody(*s.owner);
      s.owner->state_->shapeCollider = nullptr;
      MarkDirty(*s.owner);
    }
    s.registered = false;
    s.owner = nullptr;
    s.role = ColliderRole::Static;
    std::erase(colliders, &c);
    std::erase(dirtyColliders, &c);
  }

  void AddBody(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    bodies.push_back(&b);
    MarkDirty(b);
    MarkSubtreeDirty(b);
  }

  void RemoveBody(Rigidbody& b) {
    if (!b.registered_) return;
    RemoveBulletBody(b);
    b.state_->shapeCollider = nullptr;
    b.registered_ = false;
    std::erase(bodies, &b);
    std::erase(dirtyBodies, &b);
    for (Collider* c : colliders) {
      if (c->state_->owner == &b) {
        c->state_->owner = nullptr;
        MarkDirty(*c);
      }
    }
    MarkSubtreeDirty(b);
  }

  // --- Bullet objects ---------------------------------------------------------------------

  // A trigger volume placed anew or taken out of the world: its grid is out of date.
  void MarkGridStale(const ColliderState& s) {
    if (s.grid >= 0) staleGrids |= uint64_t{1} << s.grid;
  }

  void RemoveObject(ColliderState& s) {
    MarkGridStale(s);
    if (s.object && s.inWorld) world.removeCollisionObject(s.object.get());
    s.inWorld = false;
    s.object.reset();
    s.placed = false;
    s.placedFromVersion = 0;
  }

  void RemoveBulletBody(Rigidbody& b) {
    BodyState& bs = *b.state_;
    if (!bs.body) return;
    bs.velocity = FromBt(bs.body->getLinearVelocity());
    if (bs.inWorld) world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
    bs.body.reset();
  }

  // Where a standalone collider's shape sits: its object's pose and its scaled centre.
  static bool ColliderPose(const Collider& c, const ColliderState& s, Vector3& position, Quaternion& rotation) {
    const Transform& t = c.transform();
    rotation = t.rotation();
    position = t.position() + rotation * Vector3::Scale(c.center, s.shapeScale);
    return position.IsFinite() && std::isfinite(rotation.w);
  }

  void Place(ColliderState& s) {
    if (!s.object) return;
    // Most colliders never move (walls, props, furniture): an unchanged pose version and
    // centre mean the pose computed last time, bit for bit.
    const uint64_t version = s.collider->transform().poseVersion();
    if (s.placed && version == s.placedFromVersion && s.collider->center == s.placedFromCenter) return;
    s.placedFromVersion = version;
    s.placedFromCenter = s.collider->center;
    Vector3 position;
    Quaternion rotation;
    if (!ColliderPose(*s.collider, s, position, rotation)) {
      s.collider->Warn("its object's position is not a finite number; the collider stays where it was");
      return;
    }
    if (s.placed && !Moved(position, s.lastPosition) && !Turned(rotation, s.lastRotation)) return;
    s.lastPosition = position;
    s.lastRotation = rotation;
    s.placed = true;
    s.object->setWorldTransform(Pose(position, rotation));
    if (s.inWorld) UpdateBox(s);
  }

  // Moving colliders get a box a little larger than their shape, renewed only when the shape
  // leaves it: the broadphase then sees a walking body every few steps instead of every step.
  // Trigger pairs and queries test the exact shapes afterwards.
  void UpdateBox(ColliderState& s) {
    btVector3 lo, hi;
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    s.exactMin = lo;
    s.exactMax = hi;
    MarkGridStale(s);
    if (s.boxValid && lo.x() >= s.boxMin.x() && lo.y() >= s.boxMin.y() && lo.z() >= s.boxMin.z() &&
        hi.x() <= s.boxMax.x() && hi.y() <= s.boxMax.y() && hi.z() <= s.boxMax.z()) {
      return;
    }
    const btScalar slack = s.role == ColliderRole::Static ? 0.f : kBoxSlack;
    s.boxMin = lo - btVector3(slack, slack, slack);
    s.boxMax = hi + btVector3(slack, slack, slack);
    s.boxValid = true;
    broadphase.setAabb(s.object->getBroadphaseHandle(), s.boxMin, s.boxMax, &dispatcher);
  }

  void CreateObject(ColliderState& s) {
    s.object = std::make_unique<btCollisionObject>();
    if (s.trigger) {
      s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    const int roleFlag =
        s.role == ColliderRole::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object->setCollisionFlags(s.object->getCollisionFlags() | roleFlag);
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s);
    s.object->setFriction(0.f);
    s.object->setRestitution(0.f);
    s.placed = false;
    Vector3 position;
    Quaternion rotation;
    if (!ColliderPose(*s.collider, s, position, rotation)) {
      s.collider->Warn("its object's position is not a finite number; the collider is left out");
      s.object.reset();
      return;
    }
    s.object->setWorldTransform(Pose(position, rotation));
    s.lastPosition = position;
    s.lastRotation = rotation;
    s.placed = true;
    s.placedFromVersion = s.collider->transform().poseVersion();
    s.placedFromCenter = s.collider->center;
    world.addCollisionObject(s.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    s.object->forceActivationState(ISLAND_SLEEPING);
    s.inWorld = true;
    s.boxValid = false;
    UpdateBox(s);
  }

  void BuildBulletBody(Rigidbody& b) {
    BodyState& bs = *b.state_;
    if (bs.body || b.isKinematic || !bs.shapeCollider) return;
    ColliderState& cs = *bs.shapeCollider->state_;
    if (!cs.shape) return;
    float mass = b.mass;
    if (!(mass > 0.f) || !std::isfinite(mass)) {
      Log::Error("rigid body on '" + b.gameObject().name + "': mass must be positive; using 1");
      mass = 1.f;
      b.mass = 1.f;
    }
    const Transform& t = b.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (!position.IsFinite()) {
      Log::Error("rigid body on '" + b.gameObject().name +
                 "': position is not a finite number; it stays out of the world");
      return;
    }
    bs.centreOffset = Vector3::Scale(bs.shapeCollider->center, cs.shapeScale);
    btVector3 inertia(0.f, 0.f, 0.f);
    cs.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, cs.shape.get(), inertia);
    info.m_startWorldTransform = Pose(position + rotation * bs.centreOffset, rotation);
    info.m_friction = 0.f;
    info.m_restitution = 0.f;
    bs.body = std::make_unique<btRigidBody>(info);
    bs.body->setUserPointer(&cs);
    bs.body->setLinearVelocity(ToBt(bs.velocity));
    world.addRigidBody(bs.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    bs.inWorld = true;
    bs.builtKinematic = false;
    bs.writtenPosition = position;
    bs.writtenRotation = rotation;
    bs.written = true;
    ApplyBodySettings(b);
    if (bs.sleeping) bs.body->forceActivationState(ISLAND_SLEEPING);
  }

  void ApplyBodySettings(Rigidbody& b) {
    btRigidBody& body = *b.state_->body;
    const int k = b.constraints;
    body.setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0.f : 1.f,
                                   k & RigidbodyConstraints::FreezePositionY ? 0.f : 1.f,
                                   k & RigidbodyConstraints::FreezePositionZ ? 0.f : 1.f));
    body.setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0.f : 1.f,
                                    k & RigidbodyConstraints::FreezeRotationY ? 0.f : 1.f,
                                    k & RigidbodyConstraints::FreezeRotationZ ? 0.f : 1.f));
    if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) {
      body.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    }
    body.setGravity(b.useGravity ? ToBt(gravity) : btVector3(0.f, 0.f, 0.f));
  }

  // --- roles --------------------------------------------------------------------------------

  void Resolve() {
    if (dirtyBodies.empty() && dirtyColliders.empty()) return;
    // Bodies choose their shape first: the colliders' roles follow from that choice.
    // Swapped with kept lists rather than moved out, so that their room is used again.
    std::vector<Rigidbody*>& bodiesNow = resolvingBodies;
    bodiesNow.swap(dirtyBodies);
    dirtyBodies.clear();
    for (Rigidbody* b : bodiesNow) {
      if (!b->registered_) continue;
      BodyState& bs = *b->state_;
      Collider* wanted = b->isKinematic ? nullptr : FirstSolidCollider(b->gameObject());
      if (wanted == bs.shapeCollider && bs.builtKinematic == b->isKinematic && (bs.body || !wanted)) continue;
      if (bs.shapeCollider) MarkDirty(*bs.shapeCollider);
      RemoveBulletBody(*b);
      bs.shapeCollider = wanted;
      bs.builtKinematic = b->isKinematic;
      if (wanted) MarkDirty(*wanted);
    }
    bodiesNow.clear();
    std::vector<Collider*>& collidersNow = resolvingColliders;
    collidersNow.swap(dirtyColliders);
    dirtyColliders.clear();
    for (Collider* c : collidersNow) ResolveCollider(*c);
    collidersNow.clear();
    for (Rigidbody* b : bodies) BuildBulletBody(*b);
  }

  void ResolveCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    Rigidbody* owner = FindOwner(c);
    ColliderRole role = ColliderRole::Static;
    if (owner) {
      const bool shapeOfBody = !owner->isKinematic && owner->state_->shapeCollider == &c;
      role = shapeOfBody ? ColliderRole::BodyShape : ColliderRole::Kinematic;
    }
    const Vector3 scale = c.transform().lossyScale();
    const bool reshape = !s.shape || s.shapeKey != c.ShapeKey() || s.shapeScale != scale;
    if (!reshape && role == s.role && owner == s.owner && s.trigger == c.isTrigger &&
        (role == ColliderRole::BodyShape || s.object)) {
      return;
    }
    RemoveObject(s);
    if (reshape) {
      if (s.role == ColliderRole::BodyShape && s.owner) RemoveBulletBody(*s.owner);
      s.shapeKey = c.ShapeKey();
      s.shapeScale = scale;
      s.shape = c.BuildShape(scale);
    }
    s.owner = owner;
    s.role = role;
    s.trigger = c.isTrigger;
    if (!s.shape) return;
    if (role == ColliderRole::BodyShape) {
      RemoveBulletBody(*owner);  // rebuilt on this shape below
      return;
    }
    CreateObject(s);
  }

  // Settings changed since the last step are picked up here.
  void DetectChanges() {
    for (Collider* c : colliders) {
      ColliderState& s = *c->state_;
      if (s.trigger != c->isTrigger || s.shapeKey != c->ShapeKey()) {
        MarkDirty(*c);
        if (s.owner) MarkDirty(*s.owner);
      }
    }
    for (Rigidbody* b : bodies) {
      if (b->state_->builtKinematic != b->isKinematic) {
        MarkDirty(*b);
        MarkSubtreeDirty(*b);
      }
    }
  }

  // --- stepping -----------------------------------------------------------------------------

  void MoveBodiesOutsideBullet(float dt) {
    for (Rigidbody* b : bodies) {
      BodyState& bs = *b->state_;
      if (bs.body) continue;
      Transform& t = b->transform();
      Vector3 delta = bs.hasMove ? bs.moveDelta : Vector3::zero();
      if (!b->isKinematic && !bs.sleeping) {
        // A dynamic body with no shape still falls.
        if (b->useGravity) bs.velocity += gravity * dt;
        delta += bs.velocity * dt;
      }
      bs.hasMove = false;
      bs.moveDelta = Vector3::zero();
      if (delta.sqrMagnitude() == 0.f || !delta.IsFinite()) continue;
      t.SetPosition(t.position() + delta);
    }
  }

  // Every collider with its own object goes where its transform is. Those that follow a dynamic
  // body are noted, to be placed again once the body has moved.
  void PlaceColliders() {
    const Transform::PosesHeldStill still;  // placing reads poses and writes none
    followers.clear();
    for (Collider* c : colliders) {
      ColliderState& s = *c->state_;
      if (!s.object) continue;
      if (s.owner && s.owner->state_->body) followers.push_back(&s);
      Place(s);
    }
  }
  void PlaceFollowers() {
    const Transform::PosesHeldStill still;
    for (ColliderState* s : followers) Place(*s);
  }

  void PrepareDynamicBodies(float dt) {
    for (Rigidbody* b : bodies) {
      BodyState& bs = *b->state_;
      if (!bs.body) continue;
      btRigidBody& body = *bs.body;
      const Transform& t = b->transform();
      const Vector3 position = t.position();
      const Quaternion rotation = t.rotation();
      if (position.IsFinite() && (Moved(position, bs.writtenPosition) || Turned(rotation, bs.writtenRotation))) {
        // The game put the object somewhere itself: the body follows, keeping its velocity.
        body.setWorldTransform(Pose(position + rotation * bs.centreOffset, rotation));
        world.updateSingleAabb(&body);
        if (Moved(position, bs.writtenPosition)) body.activate(true);
        bs.writtenPosition = position;
        bs.writtenRotation = rotation;
      }
      ApplyBodySettings(*b);
      bs.ownBefore = FromBt(body.getLinearVelocity());
      bs.moveVelocity = Vector3::zero();
      if (bs.hasMove && dt > 0.f) {
        const btVector3& factor = body.getLinearFactor();
        bs.moveVelocity = Vector3::Scale(bs.moveDelta / dt, FromBt(factor));
        body.setLinearVelocity(ToBt(bs.ownBefore + bs.moveVelocity));
        body.activate(true);
        bs.sleeping = false;
      }
      bs.movedThisStep = bs.hasMove;
      bs.hasMove = false;
      bs.moveDelta = Vector3::zero();
    }
  }

  void WriteBackDynamicBodies() {
    for (Rigidbody* b : bodies) {
      BodyState& bs = *b->state_;
      if (!bs.body) continue;
      btRigidBody& body = *bs.body;
      if (bs.movedThisStep) {
        // The move is not the body's own speed: take it out again. Contacts may change how
        // fast it falls, but not its own speed across the ground.
        Vector3 own = FromBt(body.getLinearVelocity()) - bs.moveVelocity;
        own.x = bs.ownBefore.x;
        own.z = bs.ownBefore.z;
        body.setLinearVelocity(ToBt(own));
      }
      const btTransform& pose = body.getWorldTransform();
      const Quaternion rotation = FromBt(pose.getRotation());
      const Vector3 position = FromBt(pose.getOrigin()) - rotation * bs.centreOffset;
      Transform& t = b->transform();
      t.SetPosition(position);
      const bool rotationFrozen =
          (b->constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
      if (!rotationFrozen) t.SetRotation(rotation);
      bs.writtenPosition = t.position();
      bs.writtenRotation = t.rotation();
      bs.written = true;
      world.updateSingleAabb(&body);
    }
  }

  void Step(float dt) {
    DetectChanges();
    Resolve();
    MoveBodiesOutsideBullet(dt);
    PlaceColliders();
    PrepareDynamicBodies(dt);
    if (dt > 0.f) world.stepSimulation(dt, 0, dt);
    WriteBackDynamicBodies();
    PlaceFollowers();
    ReportTriggers();
  }

  // --- triggers -----------------------------------------------------------------------------

  static void ExactBox(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  }

  // The collider's object in the world: its own, or the dynamic body it shapes.
  btCollisionObject* BulletObjectOf(ColliderState& s) {
    if (s.object) return s.inWorld ? s.object.get() : nullptr;
    if (s.role != ColliderRole::BodyShape || !s.owner) return nullptr;
    BodyState& bs = *s.owner->state_;
    return bs.body && bs.inWorld ? bs.body.get() : nullptr;
  }

  // The grid of trigger volumes on one layer, moving or not.
  static size_t GridOf(int layer, bool moving) { return static_cast<size_t>(layer) * 2 + (moving ? 1 : 0); }

  // Every collider in the world as a candidate, and the trigger volumes of the stale grids
  // gathered and sorted again.
  void CollectCandidates() {
    candidates.clear();
    const uint64_t gathering = staleGrids;  // known before the pass
    for (uint64_t g = gathering; g; g &= g - 1) gridVolumes[static_cast<size_t>(std::countr_zero(g))].clear();
    for (Collider* c : colliders) {
      ColliderState& s = *c->state_;
      btCollisionObject* object = BulletObjectOf(s);
      const int layer = c->gameObject().layer;
      const int grid =
          object && s.trigger && LayerTable::Valid(layer) ? static_cast<int>(GridOf(layer, s.owner != nullptr)) : -1;
      if (grid != s.grid) {
        // A volume that came, went, or changed layer or body: its old grid and its new one.
        MarkGridStale(s);
        s.grid = grid;
        MarkGridStale(s);
      }
      if (!object) continue;
      // On a layer that reports with no layer at all and no volume: nothing to pair with.
      if (grid < 0 && layers.TriggerRow(layer) == 0) continue;
      Candidate candidate{&s, object, s.exactMin, s.exactMax, c->physicsId(), s.owner, layer, s.trigger};
      if (!s.object) ExactBox(*object, candidate.lo, candidate.hi);
      if (grid >= 0 && ((gathering >> grid) & 1)) gridVolumes[static_cast<size_t>(grid)].push_back(candidate);
      candidates.push_back(candidate);
    }
    // Grids found stale during the pass missed the volumes met before: gathered once more.
    if (const uint64_t late = staleGrids & ~gathering) {
      for (uint64_t g = late; g; g &= g - 1) gridVolumes[static_cast<size_t>(std::countr_zero(g))].clear();
      for (const Candidate& candidate : candidates) {
        const int grid = candidate.state->grid;
        if (grid >= 0 && ((late >> grid) & 1)) gridVolumes[static_cast<size_t>(grid)].push_back(candidate);
      }
    }
    for (uint64_t g = staleGrids; g; g &= g - 1) {
      const size_t grid = static_cast<size_t>(std::countr_zero(g));
      BoxGrid& cells = triggerGrids[grid];
      cells.Clear();
      const std::vector<Candidate>& volumes = gridVolumes[grid];
      for (uint32_t i = 0; i < volumes.size(); ++i) cells.Add(FromBt(volumes[i].lo), FromBt(volumes[i].hi), i);
      cells.Build();
      if (volumes.empty()) {
        usedGrids &= ~(uint64_t{1} << grid);
      } else {
        usedGrids |= uint64_t{1} << grid;
      }
    }
    staleGrids = 0;
  }

  // The grids holding the trigger volumes a collider may pair with: those on the layers its own
  // layer reports with, and of those only the moving ones for a collider that does not move.
  uint64_t GridsFor(const Candidate& other) const {
    if (!LayerTable::Valid(other.layer)) return 0;
    return gridsForLayer[other.owner ? 1 : 0][static_cast<size_t>(other.layer)] & usedGrids;
  }
  // GridsFor by layer, for colliders that do not move and those that do, worked out once a step
  // from the trigger matrix.
  std::array<std::array<uint64_t, LayerTable::kCount>, 2> gridsForLayer{};
  void WorkOutGridsForLayers() {
    for (int other = 0; other < LayerTable::kCount; ++other) {
      uint64_t moving = 0, still = 0;
      for (uint32_t row = layers.TriggerRow(other); row; row &= row - 1) {
        const int layer = std::countr_zero(row);
        moving |= uint64_t{1} << GridOf(layer, true);
        still |= uint64_t{1} << GridOf(layer, false);
      }
      gridsForLayer[0][static_cast<size_t>(other)] = moving;
      gridsForLayer[1][static_cast<size_t>(other)] = moving | still;
    }
  }

  // PairAllowed for a trigger volume and another registered collider.
  bool TriggerPairAllowed(const Candidate& volume, const Candidate& other) const {
    if (!volume.owner && !other.owner) return false;
    if (volume.owner == other.owner) return false;
    return layers.Triggers(volume.layer, other.layer);
  }

  // Every trigger volume with every collider it touches: boxes first, then the exact shapes.
  // Volumes are sorted by layer and by whether they move, so that a collider looks only among
  // the volumes it may pair with: a pickup lying near a wall is no walker's concern.
  void FindTouchingPairs(std::vector<TouchingPair>& out) {
    out.clear();
    CollectCandidates();
    WorkOutGridsForLayers();
    for (uint64_t g = usedGrids; g; g &= g - 1) {
      const size_t grid = static_cast<size_t>(std::countr_zero(g));
      testedWith[grid].assign(gridVolumes[grid].size(), UINT32_MAX);
    }
    for (uint32_t i = 0; i < candidates.size(); ++i) {
      const Candidate& other = candidates[i];
      auto test = [&](const Candidate& volume) {
        if (volume.state == other.state) return;
        // Two triggers see each other: the older one tests the pair.
        if (other.trigger && other.id < volume.id) return;
        if (!TriggerPairAllowed(volume, other)) return;
        if (!TestAabbAgainstAabb2(volume.lo, volume.hi, other.lo, other.hi)) return;
        if (!ShapeOverlap::Touching(*volume.object, *other.object)) return;
        Collider* c = volume.state->collider;
        Collider* o = other.state->collider;
        if (volume.id < other.id) {
          out.push_back({volume.id, other.id, c, o});
        } else {
          out.push_back({other.id, volume.id, o, c});
        }
      };
      const Vector3 lo = FromBt(other.lo), hi = FromBt(other.hi);
      for (uint64_t grids = GridsFor(other); grids; grids &= grids - 1) {
        const size_t grid = static_cast<size_t>(std::countr_zero(grids));
        const std::vector<Candidate>& volumes = gridVolumes[grid];
        std::vector<uint32_t>& tested = testedWith[grid];
        // A volume may lie in several of the collider's cells: it is tested once.
        triggerGrids[grid].ForEachNear(lo, hi, [&](uint32_t t) {
          if (tested[t] == i) return;
          tested[t] = i;
          test(volumes[t]);
        });
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

  void ReportTriggers() {
    FindTouchingPairs(touching);
    scratch.clear();
    for (const TouchingPair& t : touching) scratch.emplace_back(t);
    // scratch holds this step's pairs; pairs the last step's. Both are sorted.
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < scratch.size()) {
      if (j == scratch.size() || (i < pairs.size() && pairs[i] < scratch[j])) {
        exits.push_back(std::move(pairs[i++]));
      } else if (i == pairs.size() || scratch[j] < pairs[i]) {
        TriggerPair& p = scratch[j];
        p.refA.Reset(p.a);
        p.refB.Reset(p.b);
        enters.push_back(j++);
      } else {
        scratch[j].refA = std::move(pairs[i].refA);
        scratch[j].refB = std::move(pairs[i].refB);
        stays.push_back(j);
        ++i;
        ++j;
      }
    }
    pairs.swap(scratch);
    for (const TriggerPair& p : exits) NotifyBoth(TriggerEvent::Exit, p);
    // Handlers cannot change the pair list: destroys wait for the end of the update phase.
    for (size_t k : enters) NotifyBoth(TriggerEvent::Enter, pairs[k]);
    for (size_t k : stays) NotifyBoth(TriggerEvent::Stay, pairs[k]);
  }

  static void NotifyBoth(TriggerEvent kind, const TriggerPair& p) {
    Notify(kind, p.refA, p.refB);
    Notify(kind, p.refB, p.refA);
  }

  // Tells the behaviours of self's object, and of its rigid body's object, about other.
  static void Notify(TriggerEvent kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.get();
    if (!s || !other) return;
    GameObject& own = s->gameObject();
    Rigidbody* body = s->attachedRigidbody();
    NotifyObject(kind, own, self, other);
    if (body && &body->gameObject() != &own) NotifyObject(kind, body->gameObject(), self, other);
  }

  static void NotifyObject(TriggerEvent kind, GameObject& object, const Ref<Collider>& self,
                           const Ref<Collider>& other) {
    // Index loop: a handler may add components; destroys wait for the end of the update phase.
    for (size_t i = 0; i < object.components().size(); ++i) {
      if (!self || !other || !object.activeInHierarchy()) return;
      Behaviour* b = ComponentCast<Behaviour>(object.components()[i].get());
      if (!b || !b->isActiveAndEnabled()) continue;
      Collider& with = *other.get();
      switch (kind) {
        case TriggerEvent::Enter: b->OnTriggerEnter(with); break;
        case TriggerEvent::Stay: b->OnTriggerStay(with); break;
        case TriggerEvent::Exit: b->OnTriggerExit(with); break;
      }
    }
  }

  // A collider about to be destroyed: its pairs end now, while it still exists.
  void ForgetCollider(Collider& c) {
    RemoveCollider(c);
    std::vector<TriggerPair> ended;
    std::erase_if(pairs, [&](const TriggerPair& p) {
      if (p.refA.get() != &c && p.refB.get() != &c) return false;
      ended.push_back(p);
      return true;
    });
    // A closing engine takes everything down: nobody is leaving a trigger, nothing may react.
    if (c.engine().shuttingDown()) return;
    for (const TriggerPair& p : ended) {
      const Ref<Collider>& remaining = p.refA.get() == &c ? p.refB : p.refA;
      Notify(TriggerEvent::Exit, remaining, Ref<Collider>(&c));
    }
  }

  // --- queries ------------------------------------------------------------------------------

  struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    const Impl* impl;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    RayFilter(const Impl* i, const btVector3& from, const btVector3& to, LayerMask m, QueryTriggerInteraction q)
        : ClosestRayResultCallback(from, to), impl(i), mask(m), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->Accepts(StateOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
  };

  struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const Impl* impl;
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>& found;
    OverlapCollector(const Impl* i, const btCollisionObject* p, LayerMask m, QueryTriggerInteraction q,
                     std::vector<Collider*>& out)
        : impl(i), probe(p), mask(m), triggers(q), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->Accepts(StateOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      if (point.getDistance() > 0.f) return 0.f;
      const btCollisionObject* other =
          a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      if (ColliderState* s = StateOf(other)) {
        if (std::find(found.begin(), found.end(), s->collider) == found.end()) found.push_back(s->collider);
      }
      return 0.f;
    }
  };

  // Gathers the broadphase's objects whose boxes meet a volume.
  struct BoxCollector : btDbvt::ICollide {
    std::vector<btCollisionObject*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
      out->push_back(static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
    }
  };

  // The colliders touching the sphere into `found`, in creation order, or only the first one
  // met when `anyOne` (a yes-or-no check). What Bullet's contactTest does, on buffers kept from
  // call to call: its own walk of the broadphase trees allocates a stack on every call.
  void Overlap(Vector3 centre, float radius, LayerMask mask, QueryTriggerInteraction triggers,
               std::vector<Collider*>& found, bool anyOne = false) {
    found.clear();
    Resolve();
    if (!centre.IsFinite() || !std::isfinite(radius) || radius <= 0.f) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(centre, Quaternion::identity()));
    btVector3 lo, hi;
    sphere.getAabb(probe.getWorldTransform(), lo, hi);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    nearProbe.clear();
    BoxCollector near;
    near.out = &nearProbe;
    for (const btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, bounds, treeStack, near);
    OverlapCollector collector(this, &probe, mask, triggers, found);
    for (btCollisionObject* other : nearProbe) {
      if (!Accepts(StateOf(other), mask, triggers)) continue;
      world.contactPairTest(&probe, other, collector);
      if (anyOne && !found.empty()) return;
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->physicsId() < y->physicsId(); });
  }
  std::vector<btCollisionObject*> nearProbe;
  btNodeStack treeStack;
  // Kept from call to call, so that a check made every frame (a ground probe) allocates nothing.
  std::vector<Collider*> overlapScratch;
};

// -----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  BulletAllocator::Install();
  impl_ = std::make_unique<Impl>();
}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get(Engine& engine) {
  if (auto* world = engine.GetModule<PhysicsWorld>()) return *world;
  return engine.AddModule<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current() { return Get(Engine::Current()); }

LayerTable& PhysicsWorld::layers() { return impl_->layers; }
const LayerTable& PhysicsWorld::layers() const { return impl_->layers; }
Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 value) {
  if (!value.IsFinite()) {
    Log::Error("gravity must be a finite vector; it stays as it was");
    return;
  }
  impl_->gravity = value;
  impl_->world.setGravity(ToBt(value));
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

void PhysicsWorld::Shutdown() { impl_->pairs.clear(); }

void PhysicsWorld::SyncTransforms() {
  impl_->Resolve();
  impl_->PlaceColliders();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  impl_->Resolve();
  const Vector3 dir = direction.normalized();
  if (!origin.IsFinite() || dir.sqrMagnitude() == 0.f || std::isnan(maxDistance) || maxDistance <= 0.f) return false;
  // A ray without limit still has to end somewhere for Bullet.
  const float length = std::min(maxDistance, 1.0e5f);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  Impl::RayFilter ray(impl_.get(), from, to, mask, triggers);
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  if (hit) {
    const ColliderState* s = StateOf(ray.m_collisionObject);
    hit->point = FromBt(ray.m_hitPointWorld);
    hit->normal = FromBt(ray.m_hitNormalWorld).normalized();
    hit->distance = ray.m_closestHitFraction * length;
    hit->collider = s ? s->collider : nullptr;
  }
  return true;
}

bool PhysicsWorld::CheckSphere(Vector3 centre, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  impl_->Overlap(centre, radius, mask, triggers, impl_->overlapScratch, true);
  return !impl_->overlapScratch.empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  impl_->Overlap(centre, radius, mask, triggers, found);
  return found;
}

size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::AddCollider(Collider& collider) { impl_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { impl_->RemoveCollider(collider); }
void PhysicsWorld::ForgetCollider(Collider& collider) { impl_->ForgetCollider(collider); }
void PhysicsWorld::AddBody(Rigidbody& body) { impl_->AddBody(body); }
void PhysicsWorld::RemoveBody(Rigidbody& body) { impl_->RemoveBody(body); }
void PhysicsWorld::BodyChanged(Rigidbody& body) {
  if (!body.registered_) return;
  impl_->MarkDirty(body);
  impl_->MarkSubtreeDirty(body);
}

}  // namespace engine
