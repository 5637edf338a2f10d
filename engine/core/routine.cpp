#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Blocks are kept in size classes of 64 bytes up to 4 KiB; bigger ones (rare: a routine with a
// large local array) go straight to the heap. A class that runs dry takes kSlabBlocks blocks
// from the heap at once: routines start in bursts as more characters work at the same
// time, and each new high would otherwise go to the heap block by block. A block cut from a
// slab is never handed back to the heap, so a class keeps as many blocks as it ever needed at
// once.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kSlabBlocks = 16;
// The sanitizer build keeps nothing, so that it still catches a frame used after its end.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible on purpose: routines that end while the program exits (a scene held
// by a static) can still hand their blocks back; what it keeps then goes with the process.
class BlockCache {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kKeepBlocks || c >= kClasses) return ::operator new(size);
    if (!heads_[c]) AddSlab(c);
    FreeBlock* block = heads_[c];
    heads_[c] = block->next;
    --counts_[c];
    return block;
  }

  void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = ClassOf(size);
    if (!kKeepBlocks || c >= kClasses) {
      ::operator delete(p);
      return;
    }
    Push(c, p);
  }

  std::size_t kept() const {
    std::size_t n = 0;
    for (std::size_t count : counts_) n += count;
    return n;
  }

 private:
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

  void AddSlab(std::size_t c) {
    const std::size_t blockBytes = (c + 1) * kClassBytes;
    const std::size_t slabBytes = kSlabBlocks * blockBytes;
    char* slab = static_cast<char*>(::operator new(slabBytes));
    for (std::size_t i = 0; i < kSlabBlocks; ++i) Push(c, slab + i * blockBytes);
  }

  void Push(std::size_t c, void* p) noexcept {
    heads_[c] = new (p) FreeBlock{heads_[c]};
    ++counts_[c];
  }

  std::array<FreeBlock*, kClasses> heads_{};
  std::array<std::size_t, kClasses> counts_{};
};

// The engine runs on one thread, and so do its routines.
BlockCache& Cache() {
  static BlockCache cache;
  return cache;
}

}  // namespace

void* RoutineMemory::Allocate(std::size_t size) { return Cache().Allocate(size); }
void RoutineMemory::Free(void* block, std::size_t size) noexcept { Cache().Free(block, size); }
std::size_t RoutineMemory::keptCount() { return Cache().kept(); }

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->dead;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped on an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  auto target = other.lock();
  if (!target || target->dead) return {Awaiter::Kind::Ready};
  return {Awaiter::Kind::Other, 0.f, std::move(target)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  RoutineHandle handle = state->owner->StartRoutine(std::move(child));
  return await_transform(handle);
}

void Routine::promise_type::Awaiter::await_suspend(coro::coroutine_handle<promise_type> h) {
  RoutineState* s = h.promise().state;
  RoutineScheduler& scheduler = *s->scheduler;
  const TimeState& t = *s->time;
  switch (kind) {
    case Kind::EndOfFrame: scheduler.WaitEndOfFrame(s); break;
    case Kind::NextFrame: scheduler.WaitNextFrame(s, t.frameCount); break;
    case Kind::Fixed: scheduler.WaitFixed(s); break;
    case Kind::Seconds:
      scheduler.WaitTimed(s, t.frameCount, (t.inFixedStep ? t.fixedTime : t.time) + seconds, false);
      break;
    case Kind::Realtime: scheduler.WaitTimed(s, t.frameCount, t.realtimeSinceStartup + seconds, true); break;
    case Kind::Other: scheduler.WaitFor(s, *other); break;
    case Kind::Ready: break;
  }
}

RoutineScheduler::~RoutineScheduler() {
  // Every owner is gone by now, so whatever still sits in a list has ended: let it go.
  for (RoutineState* s : endOfFrame_) Dequeue(s);
  for (RoutineState* s : fixed_) Dequeue(s);
  for (const FrameWait& w : frameWaits_) Dequeue(w.state);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.valid()) {
    Log::Error("an empty routine cannot be started on '" + owner.gameObject().name + "'");
    return {};
  }
  if (!owner.gameObject().activeInHierarchy() || !owner.IsAlive()) {
    Log::Error("a routine could not be started: '" + owner.gameObject().name + "' is inactive");
    return {};
  }
  auto handle = routine.Release();
  auto state = std::allocate_shared<RoutineState>(RoutineAllocator<RoutineState>{});
  state->handle = handle;
  state->owner = &owner;
  state->scheduler = this;
  state->time = time_;
  handle.promise().state = state.get();
  state->ownerHold = state;
  state->prevOfOwner = owner.lastRoutine_;
  if (owner.lastRoutine_) {
    owner.lastRoutine_->nextOfOwner = state.get();
  } else {
    owner.firstRoutine_ = state.get();
  }
  owner.lastRoutine_ = state.get();
  ++owner.routineCount_;
  Resume(state.get());
  return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->dead) return;
  if (state->running) {
    state->stopRequested = true;
    return;
  }
  Finish(state.get());
}

void RoutineScheduler::StopAll(Behaviour& owner) {
  const size_t base = stopping_.size();
  for (RoutineState* s = owner.firstRoutine_; s; s = s->nextOfOwner) stopping_.push_back(s->ownerHold);
  // By index and by copy: a nested call may grow the list (and take its part off again).
  for (size_t i = base; i < stopping_.size(); ++i) {
    const std::shared_ptr<RoutineState> state = stopping_[i];
    Stop(state);
  }
  stopping_.resize(base);
}

void RoutineScheduler::Resume(RoutineState* state) {
  if (state->dead) return;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->stopRequested || state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState* state) {
  if (state->dead) return;
  // Its owner lets go of it below; it lives to the end of this call, or longer if queued.
  const std::shared_ptr<RoutineState> keep = state->shared_from_this();
  const bool stopped = !state->handle.done();
  state->dead = true;
  state->handle.destroy();
  state->handle = nullptr;
  if (state->queued) state->self = keep;
  LeaveOwner(*state);
  RoutineState* next = state->firstWaiter;
  state->firstWaiter = state->lastWaiter = nullptr;
  while (RoutineState* w = next) {
    // Read before w runs on: it may begin to wait for something else.
    next = w->nextWaiter;
    w->nextWaiter = nullptr;
    if (stopped) {
      // A stopped routine wakes its waiters at the next frame rather than from inside the stop.
      frameWaits_.push_back({w, 0, 0.0, FrameWait::Kind::NextFrame});
    } else if (Dequeue(w)) {
      Resume(w);
    }
  }
}

void RoutineScheduler::LeaveOwner(RoutineState& state) {
  if (!state.ownerHold) return;  // its owner let go of it already
  Behaviour& owner = *state.owner;
  if (state.prevOfOwner) {
    state.prevOfOwner->nextOfOwner = state.nextOfOwner;
  } else {
    owner.firstRoutine_ = state.nextOfOwner;
  }
  if (state.nextOfOwner) {
    state.nextOfOwner->prevOfOwner = state.prevOfOwner;
  } else {
    owner.lastRoutine_ = state.prevOfOwner;
  }
  state.prevOfOwner = state.nextOfOwner = nullptr;
  --owner.routineCount_;
  state.ownerHold.reset();
}

bool RoutineScheduler::Dequeue(RoutineState* state) {
  state->queued = false;
  if (!state->dead) return true;
  const auto last = std::move(state->self);  // may free it
  return false;
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* s) {
  s->queued = true;
  endOfFrame_.push_back(s);
}
void RoutineScheduler::WaitFixed(RoutineState* s) {
  s->queued = true;
  fixed_.push_back(s);
}
void RoutineScheduler::WaitNextFrame(RoutineState* s, uint64_t frame) {
  s->queued = true;
  frameWaits_.push_back({s, frame, 0.0, FrameWait::Kind::NextFrame});
}
void RoutineScheduler::WaitTimed(RoutineState* s, uint64_t frame, double until, bool realtime) {
  s->queued = true;
  frameWaits_.push_back({s, frame, until, realtime ? FrameWait::Kind::Realtime : FrameWait::Kind::Seconds});
}
void RoutineScheduler::WaitFor(RoutineState* s, RoutineState& other) {
  s->queued = true;
  s->nextWaiter = nullptr;
  if (other.lastWaiter) {
    other.lastWaiter->nextWaiter = s;
  } else {
    other.firstWaiter = s;
  }
  other.lastWaiter = s;
}

void RoutineScheduler::RunList(std::vector<RoutineState*>& list, std::vector<RoutineState*>& scratch) {
  scratch.clear();
  scratch.swap(list);
  for (RoutineState* s : scratch) {
    if (Dequeue(s)) Resume(s);
  }
  scratch.clear();
}

void RoutineScheduler::RunFixed() { RunList(fixed_, scratch_); }

void RoutineScheduler::RunEndOfFrame() { RunList(endOfFrame_, endScratch_); }

void RoutineScheduler::RunFrameWaits(uint64_t frame, double time, double realtime) {
  // Timed waits allow for the rounding of a clock that adds 1/60 s each frame.
  constexpr double slack = 1e-6;
  frameScratch_.clear();
  frameScratch_.swap(frameWaits_);
  for (const FrameWait& w : frameScratch_) {
    if (w.state->dead) {
      Dequeue(w.state);
      continue;
    }
    bool ready = w.frame < frame;
    if (ready && w.kind == FrameWait::Kind::Seconds) ready = time + slack >= w.until;
    if (ready && w.kind == FrameWait::Kind::Realtime) ready = realtime + slack >= w.until;
    if (ready) {
      Dequeue(w.state);
      Resume(w.state);
    } else {
      frameWaits_.push_back(w);
    }
  }
  frameScratch_.clear();
}

size_t RoutineScheduler::waitingCount() const { return endOfFrame_.size() + fixed_.size() + frameWaits_.size(); }

}  // namespace engine
