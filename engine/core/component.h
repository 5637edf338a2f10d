#pragma once

#include <cstdint>
#include <type_traits>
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
  int registry_ = -1;    // the engine's list of its type, for the types looked up every frame
  bool isBehaviour_ = false;
  bool destroyQueued_ = false;
};

// A component type that the engine keeps a list of, because something looks it up every frame
// (cameras, canvases, renderers, sounds), declares `using Registry = ItsOwnType;`: derived
// types inherit the declaration and are listed with their base. FindObjectsOfType of such a
// type walks that list instead of the whole scene.
template <class T>
concept KeptInRegistry = requires {
  typename T::Registry;
};

// The type whose list it is: its entries are all of this type.
template <class T>
constexpr bool IsRegistryOwner() {
  if constexpr (KeptInRegistry<T>) {
    return std::is_same_v<typename T::Registry, T>;
  } else {
    return false;
  }
}

namespace detail {
int NextRegistryIndex();
}  // namespace detail

// The index of a registered type's list, the same in every translation unit.
template <class R>
int RegistryIndex() {
  static const int index = detail::NextRegistryIndex();
  return index;
}

}  // namespace lido
