#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/affine.h"
#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

// Position, rotation and scale of a scene object, relative to its parent.
class Transform : public Component {
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
  Vector3 lossyScale() const;
  // position(), rotation() and lossyScale() together, for code that reads all three for many
  // objects.
  void GetWorldPose(Vector3& worldPosition, Quaternion& worldRotation, Vector3& worldScale) const;
  // A number that changes whenever the world pose may have changed: this object's local fields
  // or any parent's, or the parent itself. Equal numbers mean the same world pose, bit for bit,
  // so that what is derived from it can be kept. No two objects ever share a number.
  uint64_t poseVersion() const;

  // While one of these lives, nothing writes a transform: each transform's pose version is
  // checked once and then kept, so that the many objects under one parent check that parent
  // once instead of each walking up through it. For loops that only read poses, such as the
  // physics placing its colliders. Scopes do not nest.
  class PosesHeldStill {
   public:
    PosesHeldStill();
    ~PosesHeldStill();
    PosesHeldStill(const PosesHeldStill&) = delete;
    PosesHeldStill& operator=(const PosesHeldStill&) = delete;
  };

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turns the object so that its forward axis points along the direction.
  void SetForward(Vector3 direction);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  Vector3 TransformPoint(Vector3 local) const;
  // TransformPoint for several points: the chain of parents composed into one placement, kept
  // with the pose, so that the last bits may differ from TransformPoint's.
  void TransformPoints(Vector3* points, size_t count) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDeg) { localRotation = localRotation * Quaternion::Euler(eulerDeg); }

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays, else the local ones.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* Find(const std::string& childName) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class Engine;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // The world pose is kept between look-ups. The local fields are public and written directly
  // all over the game, so nothing can tell the cache of a change: each look-up compares them,
  // bit for bit, with the values the cache was made from, and the parent's pose version with
  // the one seen then. That is a few compares per parent instead of quaternion products, and
  // the world values are still computed by the same formulas, so they come out the same.
  struct LocalFields {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  enum Known : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kPlacement = 8 };
  mutable LocalFields seen_;
  mutable uint64_t version_ = 0;    // 0 until the first look-up
  mutable uint64_t checkedIn_ = 0;  // the PosesHeldStill scope that last checked version_
  mutable uint64_t parentVersion_ = 0;
  mutable uint8_t known_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable Affine placement_;

  Vector3 KnownPosition() const;
  Quaternion KnownRotation() const;
  Vector3 KnownScale() const;
  const Affine& KnownPlacement() const;
};

}  // namespace engine
