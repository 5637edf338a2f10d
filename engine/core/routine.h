#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/std_compat.h"

namespace engine {

class Behaviour;
class Routine;
class RoutineScheduler;
struct RoutineState;
struct TimeState;

// Waits a routine can `co_await`. They are plain values; keeping one per behaviour, as the game
// does, costs nothing.
struct WaitForEndOfFrame {};
struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
  float seconds = 0.f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.f;
};

// Routine frames and states come and go with every routine the game starts (a character arriving,
// a worker choosing its next task), many times a second in a busy scene. Their memory is kept
// for reuse, by size, so that a game that has warmed up starts routines without allocating.
class RoutineMemory {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // Blocks kept for reuse right now, of every size.
  static std::size_t keptCount();
};

// Hands RoutineMemory to the standard library (for a routine's shared state).
template <class T>
struct RoutineAllocator {
  using value_type = T;
  RoutineAllocator() = default;
  template <class U>
  RoutineAllocator(const RoutineAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(RoutineMemory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { RoutineMemory::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RoutineAllocator<U>&) const noexcept {
    return true;
  }
};

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// One running routine, owned by the behaviour that started it (`ownerHold`, while it is in the
// behaviour's list). The scheduler's wait lists hold it by plain pointer: a routine that ends
// while it sits in one keeps itself alive (`self`) until that list lets go of it.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  coro::coroutine_handle<> handle;
  Behaviour* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  const TimeState* time = nullptr;
  bool running = false;  // inside resume() right now
  bool stopRequested = false;
  bool dead = false;    // finished or stopped; its frame is gone
  bool queued = false;  // in a wait list or among another routine's waiters
  std::shared_ptr<RoutineState> self;
  // The routines waiting for this one to end, in the order they began to wait, linked through
  // their nextWaiter (a routine waits for one thing at a time).
  RoutineState* firstWaiter = nullptr;
  RoutineState* lastWaiter = nullptr;
  RoutineState* nextWaiter = nullptr;
  // Its place in its owner's list of routines, and the owner's hold on it while it is there.
  RoutineState* prevOfOwner = nullptr;
  RoutineState* nextOfOwner = nullptr;
  std::shared_ptr<RoutineState> ownerHold;
};

// A timed routine: a C++20 coroutine that starts suspended and is handed to
// Behaviour::StartRoutine, which runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineMemory::Free(frame, size); }

    struct Awaiter {
      enum class Kind { EndOfFrame, NextFrame, Fixed, Seconds, Realtime, Other, Ready };
      Kind kind;
      float seconds = 0.f;
      std::shared_ptr<RoutineState> other;
      bool await_ready() const noexcept { return kind == Kind::Ready; }
      void await_suspend(coro::coroutine_handle<promise_type> h);
      void await_resume() const noexcept {}
    };

    Awaiter await_transform(WaitForEndOfFrame) { return {Awaiter::Kind::EndOfFrame}; }
    Awaiter await_transform(WaitForNextFrame) { return {Awaiter::Kind::NextFrame}; }
    Awaiter await_transform(WaitForFixedUpdate) { return {Awaiter::Kind::Fixed}; }
    Awaiter await_transform(WaitForSeconds w) { return {Awaiter::Kind::Seconds, w.seconds}; }
    Awaiter await_transform(WaitForSecondsRealtime w) { return {Awaiter::Kind::Realtime, w.seconds}; }
    Awaiter await_transform(const RoutineHandle& other);
    // Awaiting a routine starts it on the same behaviour and waits until it ends.
    Awaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  coro::coroutine_handle<promise_type> handle_;
};

// Resumes routines at the points of the frame where they wait.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(&time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  // Stops the routines the behaviour runs now (not those that their ending starts).
  void StopAll(Behaviour& owner);

  void RunFixed();                                                   // after each physics step
  void RunFrameWaits(uint64_t frame, double time, double realtime);  // next frame and timed waits
  void RunEndOfFrame();

  // Called by the awaiters.
  void WaitEndOfFrame(RoutineState* s);
  void WaitNextFrame(RoutineState* s, uint64_t frame);
  void WaitTimed(RoutineState* s, uint64_t frame, double until, bool realtime);
  void WaitFixed(RoutineState* s);
  void WaitFor(RoutineState* s, RoutineState& other);

  size_t waitingCount() const;

 private:
  struct FrameWait {
    RoutineState* state;
    uint64_t frame;  // the frame in which it started waiting
    double until;    // for timed waits
    enum class Kind { NextFrame, Seconds, Realtime } kind;
  };

  void Resume(RoutineState* state);
  void Finish(RoutineState* state);
  // Takes a routine out of its owner's list; the caller holds it.
  static void LeaveOwner(RoutineState& state);
  // Takes a routine off a wait list; false (and the routine may be gone) if it already ended.
  static bool Dequeue(RoutineState* state);
  void RunList(std::vector<RoutineState*>& list, std::vector<RoutineState*>& scratch);

  const TimeState* time_;
  std::vector<RoutineState*> endOfFrame_;
  std::vector<RoutineState*> fixed_;
  std::vector<FrameWait> frameWaits_;
  std::vector<RoutineState*> scratch_;
  std::vector<RoutineState*> endScratch_;
  std::vector<FrameWait> frameScratch_;
  // The routines StopAll is stopping. Stops nest (an ending routine wakes one that stops
  // another behaviour's), so each call works above what the calls around it hold.
  std::vector<std::shared_ptr<RoutineState>> stopping_;
};

}  // namespace engine
