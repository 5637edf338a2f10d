#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A multicast of (target, member function) pairs. Handlers run in subscription order; the same
// pair may be subscribed twice and then runs twice; unsubscribing removes the most recent
// matching registration; a raise works on the list as it was when the raise began, and raising
// with no subscriber does nothing. A scene object or component destroyed without unsubscribing
// is skipped rather than called.
template <class... Args>
class Event {
 public:
  template <class T>
  void Subscribe(T* target, void (T::*handler)(Args...)) {
    Writable().push_back({target, Key(handler), &CallMember<T>, {}, LifeOf(target)});
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*handler)(Args...)) {
    if (empty()) return;
    const auto key = Key(handler);
    std::vector<Entry>& entries = Writable();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->target == target && it->key == key) {
        entries.erase(std::next(it).base());
        return;
      }
    }
  }
  // A free function or lambda, identified by an owner pointer for unsubscribing.
  void Subscribe(const void* owner, std::function<void(Args...)> fn) {
    Writable().push_back({owner, {}, nullptr, std::move(fn), nullptr});
  }
  void UnsubscribeAll(const void* owner) {
    if (empty()) return;
    std::erase_if(Writable(), [owner](const Entry& e) { return e.target == owner; });
  }

  void Invoke(Args... args) const {
    if (empty()) return;
    // The raise keeps the list it started with alive; a change meanwhile copies it first.
    const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    for (const Entry& e : *snapshot) {
      if (e.life && !e.life->alive) continue;
      if (e.member) {
        e.member(e, args...);
      } else {
        e.call(args...);
      }
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  // Makes the list now, with room for `handlers`: an event that others join when they wake (an
  // object taken from its pool) then takes them without allocating.
  void Reserve(size_t handlers) { Writable().reserve(handlers); }

  size_t Count() const { return entries_ ? entries_->size() : 0; }
  bool empty() const { return Count() == 0; }
  void Clear() { entries_.reset(); }

 private:
  struct FnKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const FnKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
  };
  template <class M>
  static FnKey Key(M handler) {
    static_assert(sizeof(M) <= sizeof(FnKey::bytes));
    FnKey k;
    std::memcpy(k.bytes, &handler, sizeof(M));
    return k;
  }
  template <class T>
  static std::shared_ptr<LifeToken> LifeOf(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
    } else {
      return nullptr;
    }
  }
  struct Entry;
  // A member handler is called through its key rather than a std::function: an object and a
  // member pointer do not fit in the function's own room, and objects subscribe each time they
  // wake (an object taken from its pool), which would allocate every time.
  template <class T>
  static void CallMember(const Entry& e, Args... args) {
    void (T::*handler)(Args...);
    std::memcpy(&handler, e.key.bytes, sizeof handler);
    (static_cast<T*>(const_cast<void*>(e.target))->*handler)(args...);
  }
  struct Entry {
    const void* target;
    FnKey key;
    void (*member)(const Entry&, Args...);  // set for member handlers, else `call` is
    std::function<void(Args...)> call;
    std::shared_ptr<LifeToken> life;  // set for scene objects and components
  };
  // Shared with the raises under way, so that a raise copies nothing: the list is copied only
  // when it changes while a raise still walks it.
  std::vector<Entry>& Writable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }
  std::shared_ptr<std::vector<Entry>> entries_;
};

}  // namespace engine
