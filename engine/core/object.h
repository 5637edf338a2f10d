#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
  std::string name;  // kept from the moment of destruction, for error lines
};

// Base of scene objects and components: a name and a life that Refs can test.
class Object {
 public:
  std::string name;

  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { Kill(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment its destruction is carried out.
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  friend class Engine;
  // Ends the life that Refs see; the name (or the owner's, for a nameless component) stays
  // for the error lines of late users.
  void Kill(std::string_view ownerName = {}) {
    if (!life_->alive) return;
    if (life_.use_count() > 1) life_->name = name.empty() ? std::string(ownerName) : name;
    life_->alive = false;
  }
  std::shared_ptr<LifeToken> life_;
};

namespace detail {
// Error line and stop for the use of a destroyed object through a Ref: the program cannot go
// on safely, so it ends here with a message instead of touching freed memory.
[[noreturn]] void UseOfDestroyed(const LifeToken* token);
// The error line for a component looked up on a destroyed object.
void LookupOnDestroyed(const LifeToken* token, std::string_view operation);
}  // namespace detail

// A reference to an object or component that knows whether it still lives: what the game calls
// "a live instance". Testing it, as in `if (seat)`, is false once the target is destroyed.
//
// Which reference to hold, one rule for the whole code base:
// - a Ref<T> wherever the target can be destroyed while the holder lives: another scene
//   object's component or object (one that is bought, pooled or replaced), anything a
//   single-instance check or a purchase may destroy, and every handle kept outside the scene;
// - a raw pointer or reference only where the target provably outlives the holder: a
//   component's own GameObject and Transform, another component on the same object that is
//   never destroyed on its own, a child it owns (the engine destroys a subtree in one batch),
//   or the engine and its modules.
// A required reference that may be missing is tested with Wired() (engine/core/wiring.h), which
// names what the scene forgot; a plain `if (x)` means the reference is optional.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* target) {
    ptr_ = target;
    token_ = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
  }

  T* get() const { return ptr_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Set once, then destroyed: unlike an empty Ref.
  bool destroyed() const { return ptr_ && !token_->alive; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  // Component look-ups that are safe on a destroyed target: one error line and nullptr.
  template <class C>
  C* GetComponent() const {
    if (T* t = Target("GetComponent")) return t->template GetComponent<C>();
    return nullptr;
  }
  template <class C>
  C* GetComponentInChildren(bool includeInactive = false) const {
    if (T* t = Target("GetComponentInChildren")) return t->template GetComponentInChildren<C>(includeInactive);
    return nullptr;
  }

 private:
  T& Checked() const {
    if (!ptr_) {
      assert(false && "use of an empty Ref");
      detail::UseOfDestroyed(nullptr);
    }
    if (!token_->alive) detail::UseOfDestroyed(token_.get());
    return *ptr_;
  }
  T* Target(std::string_view operation) const {
    if (destroyed()) detail::LookupOnDestroyed(token_.get(), operation);
    return get();
  }
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
