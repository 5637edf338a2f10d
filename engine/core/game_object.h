/*
 * Holds a scene object's components and finds them by type, on the object itself, down its subtree
 * or up its parents. AddComponent builds a component, stamps its type data and hands it to Attach,
 * which stores it and registers it with the engine. Searches read that list in the order of
 * attachment and pass over entries queued for destruction. The tree itself is kept by the
 * transforms, so searches across objects go from transform to transform and back to each one's
 * object.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

// A scene object: name, tag, layer, active flag, a transform and components. Owned by the
// engine; create one with GameObject::Create or Instantiate.
class GameObject : public Object {
 public:
  std::string tag = "Untagged";
  int layer = 0;

  // A new object in the running engine's scene, active, under parent (or at the root).
  static GameObject& Create(const std::string& name, GameObject* parent = nullptr);

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    // Stamped after construction and before Attach: a component's constructor can't rely on these
    // fields or on its owner, while OnAttached can.
    component.isBehaviour_ = std::is_base_of_v<Behaviour, T>;
    component.typeId_ = ComponentTypeId<T>();
    if constexpr (KeptInRegistry<T>) component.registry_ = RegistryIndex<typename T::Registry>();
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      // The transform is a member and not an entry of components_, so the loop below would not
      // find it.
      return const_cast<Transform*>(&transform_);
    } else {
      for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        if (T* t = ComponentCast<T>(c.get())) return t;
      }
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&](T& t) { found.push_back(&t); });
    return found;
  }
  // Calls fn(T&) for what GetComponents would list, without building the list.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    // fn must not add a component to this object: growing the vector would invalidate the loop's
    // iterators.
    for (const auto& c : components_) {
      if (c->destroyQueued_) continue;
      if (T* t = ComponentCast<T>(c.get())) fn(*t);
    }
  }
  // This object first, then its children depth first, skipping inactive objects unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole subtree, since this returns before any
    // child is visited.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object and ignores the active flags on the way to the root.
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject(Engine& engine, std::string objectName);
  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // One vector is passed down the recursion, so an object's matches stand before those of its
    // children.
    if (!includeInactive && !activeInHierarchy_) return;
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);

  Engine* engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The object's own switch; activeInHierarchy_ is the effective state, which also needs an active
  // parent.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  // Once set, SetActive(true) is refused with an error, while SetActive(false) still works.
  bool dying_ = false;
  uint64_t serial_ = 0;
};

// These forwarders are defined here because they need the complete GameObject; they work only once
// Attach has set gameObject_.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// An object template: a factory that builds an object tree under parent and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;

}  // namespace engine
