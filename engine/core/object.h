#pragma once

#include <cassert>
#include <memory>
#include <string>

namespace lido {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of scene objects and components: a name and a life that Refs can test.
class Object {
 public:
  std::string name;

  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment its destruction is carried out.
  bool IsAlive() const { return life_->alive; }

 protected:
  friend class Engine;
  template <class T>
  friend class Ref;
  std::shared_ptr<LifeToken> life_;
};

// A reference to an object or component that knows whether it still lives: what the game calls
// "a live instance". Testing it, as in `if (seat)`, is false once the target is destroyed.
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
    token_ = target ? static_cast<const Object*>(target)->life_ : nullptr;
  }

  T* get() const { return ptr_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "use of a destroyed or missing object");
    return ptr_;
  }
  T& operator*() const {
    assert(get() && "use of a destroyed or missing object");
    return *ptr_;
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace lido
