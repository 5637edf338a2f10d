/*
 * Computes world poses on demand from local values and a chain of parents. Setters only write the
 * local fields; poseVersion() later finds the change by comparing them with the values it last
 * saw, and drops the cached world values. The Known* look-ups then refill just what is asked for,
 * so they rely on a poseVersion() call before them. SetParent rewires the hierarchy and tells the
 * engine when the object's active state changes with it.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Handed out in increasing order across all transforms, so that no two share a number.
uint64_t lastPoseVersion = 0;

// Bitwise, not ==: 0 and -0 compare equal but may round differently further on, and NaN never
// equals itself.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Quaternion) == 4 * sizeof(float), "no padding to compare");

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The PosesHeldStill scope under way, 0 for none; each scope has a number of its own.
uint64_t heldStill = 0;
// Never reset, so a mark left in checkedIn_ by an earlier scope can't match a later one.
uint64_t lastHeldStill = 0;

}  // namespace

Transform::PosesHeldStill::PosesHeldStill() {
  assert(heldStill == 0 && "pose scopes do not nest");
  heldStill = ++lastHeldStill;
}

Transform::PosesHeldStill::~PosesHeldStill() { heldStill = 0; }

uint64_t Transform::poseVersion() const {
  // Within a scope the first query does the full check and later ones return here, without walking
  // the parents. A local value changed after that first query therefore goes unnoticed until the
  // scope ends. Version 0 means the pose was never worked out.
  if (heldStill != 0 && checkedIn_ == heldStill && version_ != 0) return version_;
  checkedIn_ = heldStill;
  // The parent goes first, so a change anywhere above reaches this transform as a new number. If a
  // parent last seen at 7 has moved and takes 9, its child finds 9 instead of 7 and takes 10
  // itself.
  const uint64_t parentVersion = parent_ ? parent_->poseVersion() : 0;
  if (version_ == 0 || parentVersion != parentVersion_ || !SameBits(localPosition, seen_.position) ||
      !SameBits(localRotation, seen_.rotation) || !SameBits(localScale, seen_.scale)) {
    version_ = ++lastPoseVersion;
    parentVersion_ = parentVersion;
    seen_ = {localPosition, localRotation, localScale};
    known_ = 0;
  }
  return version_;
}

Vector3 Transform::position() const {
  poseVersion();
  return KnownPosition();
}

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::rotation() const {
  poseVersion();
  return KnownRotation();
}

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding from building up over repeated calls.
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
  poseVersion();
  return KnownScale();
}

void Transform::GetWorldPose(Vector3& worldPosition, Quaternion& worldRotation, Vector3& worldScale) const {
  poseVersion();
  worldPosition = KnownPosition();
  worldRotation = KnownRotation();
  worldScale = KnownScale();
}

// The Known* look-ups come straight after a poseVersion() of this transform, which has checked
// every parent too: the parents' caches are good, and asking them again would walk the chain
// once more for each level.
Vector3 Transform::KnownPosition() const {
  if (!(known_ & kPosition)) {
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition) : localPosition;
    known_ |= kPosition;
  }
  return worldPosition_;
}

Quaternion Transform::KnownRotation() const {
  if (!(known_ & kRotation)) {
    worldRotation_ = parent_ ? parent_->KnownRotation() * localRotation : localRotation;
    known_ |= kRotation;
  }
  return worldRotation_;
}

const Affine& Transform::KnownPlacement() const {
  if (!(known_ & kPlacement)) {
    const Affine own = Affine::TRS(localPosition, localRotation, localScale);
    placement_ = parent_ ? parent_->KnownPlacement() * own : own;
    known_ |= kPlacement;
  }
  return placement_;
}

Vector3 Transform::KnownScale() const {
  if (!(known_ & kScale)) {
    // Multiplies axis by axis and leaves rotation out: a parent scale of (2, 1, 1) and a local one
    // of (3, 1, 1) give (6, 1, 1).
    worldScale_ = parent_ ? Vector3::Scale(parent_->KnownScale(), localScale) : localScale;
    known_ |= kScale;
  }
  return worldScale_;
}

void Transform::SetForward(Vector3 direction) {
  // The limit is on the squared length, so vectors shorter than about 1e-6 leave the rotation as
  // it was: they give no usable direction.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 d = worldPoint - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

// Scales, rotates, then moves, and repeats that in each parent. Without rotation or parent, a
// scale of 2 and a position of (5, 0, 0) take (1, 0, 0) to (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Overwrites the points in place. The whole parent chain is folded into one placement first, so
// its length costs nothing per point.
void Transform::TransformPoints(Vector3* points, size_t count) const {
  poseVersion();
  const Affine& placement = KnownPlacement();
  for (size_t i = 0; i < count; ++i) points[i] = placement.Apply(points[i]);
}

// Undoes TransformPoint in reverse order, outermost parent first: with scale 2 and position (5, 0,
// 0), the point (7, 0, 0) becomes 2 after the move and 1 after the scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quaternion::Inverse(localRotation) * (inParent - localPosition);
  // A zero scale flattens its axis, so the original coordinate can't be recovered; 0 stands in for
  // it and keeps infinities out.
  auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
  return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (gameObject().dying_ || (newParent && newParent->gameObject().dying_)) {
    // The teardown has already listed who goes; a move now would leave a freed parent or child.
    Log::Error("cannot move '" + gameObject().name + "' while it or its new parent is being destroyed");
    return;
  }
  // A loop in the hierarchy would keep root() and the other walks up the parents from ever ending.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("cannot put '" + gameObject().name + "' under its own child");
    return;
  }
  // Must be read before parent_ changes, since all three depend on the old chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Both setters convert through parent_, which by now is the new parent.
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Under a zero parent scale no
    // local value can restore it, so the world value is kept as it is.
    auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : v; };
    localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  GameObject& object = gameObject();
  const bool parentActive = parent_ ? parent_->gameObject().activeInHierarchy() : true;
  const bool nowActive = object.activeSelf() && parentActive;
  // Moving between two active parents, or two inactive ones, calls neither handler.
  if (nowActive != object.activeInHierarchy()) {
    if (nowActive) {
      object.engine().OnActivated(object);
    } else {
      object.engine().OnDeactivated(object);
    }
  }
}

Transform& Transform::GetChild(int index) const {
  assert(index >= 0 && index < childCount());
  return *children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Taken out first, so the index counts places among the remaining siblings: moving A to 2 in A,
  // B, C gives B, C, A, and larger values are clamped to that same end.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Searches direct children only; among equal names the first in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name == childName) return child;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform itself, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace engine
