#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;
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
  template <class T>
  friend T* ComponentCast(Component* c);
  GameObject* gameObject_ = nullptr;
  uint64_t serial_ = 0;  // creation order across the whole scene
  int registry_ = -1;    // the engine's list of its type, for the types looked up every frame
  int typeId_ = -1;      // ComponentTypeId of the type it was made as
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

namespace detail {
int NextComponentTypeId();
// Whether components made as one type are also of another.
enum class Kinship : uint8_t { Unknown, Yes, No };
// By the type a component was made as, then by the type asked for; filled in at first need. The
// engine runs on one thread, like every other scene look-up.
extern std::vector<std::vector<Kinship>> kinship;
inline Kinship KnownKinship(int made, int asked) {
  const auto m = static_cast<size_t>(made);
  const auto a = static_cast<size_t>(asked);
  if (m >= kinship.size() || a >= kinship[m].size()) return Kinship::Unknown;
  return kinship[m][a];
}
void RememberKinship(int made, int asked, bool is);
}  // namespace detail

// A number for each component type, the same in every translation unit.
template <class T>
int ComponentTypeId() {
  static const int id = detail::NextComponentTypeId();
  return id;
}

// The component as a T, or nullptr if it is none: what dynamic_cast answers, at a fraction of
// its cost. Look-ups test every component of an object, many times a frame, and a dynamic_cast
// compares type names step by step up the hierarchy. A component knows the type it was made as,
// and whether that type is a T is the same for all its components, so the answer is worked out
// by one dynamic_cast the first time the pair meets and remembered in a small table.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (!requires(Component * p) { static_cast<T*>(p); }) {
    // An interface beside Component (or a virtual base) cannot be reached by static_cast.
    return dynamic_cast<T*>(c);
  } else if constexpr (std::is_same_v<T, Behaviour>) {
    // Asked of every component on the busiest paths (trigger reports, pointer events): a
    // component made by AddComponent knows it.
    if (!c) return nullptr;
    if (c->typeId_ >= 0) return c->isBehaviour_ ? static_cast<T*>(c) : nullptr;
    return dynamic_cast<T*>(c);
  } else {
    if (!c) return nullptr;
    const int asked = ComponentTypeId<T>();
    if (c->typeId_ == asked) return static_cast<T*>(c);
    if (c->typeId_ < 0) return dynamic_cast<T*>(c);  // not made by AddComponent
    switch (detail::KnownKinship(c->typeId_, asked)) {
      case detail::Kinship::Yes: return static_cast<T*>(c);
      case detail::Kinship::No: return nullptr;
      case detail::Kinship::Unknown: break;
    }
    const bool is = dynamic_cast<T*>(c) != nullptr;
    detail::RememberKinship(c->typeId_, asked, is);
    return is ? static_cast<T*>(c) : nullptr;
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
