#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace lido {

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
  // position(), rotation() and lossyScale() in one walk up the parents, for code that reads all
  // three for many objects (equal to them up to rounding).
  void GetWorldPose(Vector3& worldPosition, Quaternion& worldRotation, Vector3& worldScale) const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turns the object so that its forward axis points along the direction.
  void SetForward(Vector3 direction);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  Vector3 TransformPoint(Vector3 local) const;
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
};

}  // namespace lido
