#pragma once

#include <vector>

#include "engine/core/object.h"

namespace lido {

class GameObject;
class Transform;
class Engine;

// Something attached to a scene object.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(const std::string& tag) const;

 protected:
  // Called by the engine right after the component is attached, before any lifecycle hook.
  virtual void OnAttached() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  uint64_t serial_ = 0;  // creation order across the whole scene
  bool destroyQueued_ = false;
};

}  // namespace lido
