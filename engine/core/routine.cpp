#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace lido {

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

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineState* s = h.promise().state;
  Engine& engine = s->owner->engine();
  RoutineScheduler& scheduler = engine.routines();
  const TimeState& t = engine.time();
  switch (kind) {
    case Kind::EndOfFrame:
      scheduler.WaitEndOfFrame(s);
      break;
    case Kind::NextFrame:
      scheduler.WaitNextFrame(s, t.frameCount);
      break;
    case Kind::Fixed:
      scheduler.WaitFixed(s);
      break;
    case Kind::Seconds:
      scheduler.WaitTimed(s, t.frameCount, (t.inFixedStep ? t.fixedTime : t.time) + seconds, false);
      break;
    case Kind::Realtime:
      scheduler.WaitTimed(s, t.frameCount, t.realtimeSinceStartup + seconds, true);
      break;
    case Kind::Other:
      other->waiters.push_back(s->shared_from_this());
      break;
    case Kind::Ready:
      break;
  }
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
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->owner = &owner;
  handle.promise().state = state.get();
  owner.routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->dead) return;
  if (state->running) {
    state->stopRequested = true;
    return;
  }
  Finish(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->dead) return;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->stopRequested || state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  if (state->dead) return;
  const bool stopped = !state->handle.done();
  state->dead = true;
  state->handle.destroy();
  state->handle = nullptr;
  auto& own = state->owner->routines_;
  own.erase(std::remove(own.begin(), own.end(), state), own.end());
  auto waiters = std::move(state->waiters);
  state->waiters.clear();
  for (const auto& w : waiters) {
    if (w->dead) continue;
    if (stopped) {
      // A stopped routine wakes its waiters at the next frame rather than from inside the stop.
      frameWaits_.push_back({w, 0, 0.0, FrameWait::Kind::NextFrame});
    } else {
      Resume(w);
    }
  }
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* s) { endOfFrame_.push_back(s->shared_from_this()); }
void RoutineScheduler::WaitFixed(RoutineState* s) { fixed_.push_back(s->shared_from_this()); }
void RoutineScheduler::WaitNextFrame(RoutineState* s, uint64_t frame) {
  frameWaits_.push_back({s->shared_from_this(), frame, 0.0, FrameWait::Kind::NextFrame});
}
void RoutineScheduler::WaitTimed(RoutineState* s, uint64_t frame, double until, bool realtime) {
  frameWaits_.push_back(
      {s->shared_from_this(), frame, until, realtime ? FrameWait::Kind::Realtime : FrameWait::Kind::Seconds});
}

void RoutineScheduler::RunFixed() {
  scratch_.clear();
  scratch_.swap(fixed_);
  for (const auto& s : scratch_) Resume(s);
  scratch_.clear();
}

void RoutineScheduler::RunEndOfFrame() {
  endScratch_.clear();
  endScratch_.swap(endOfFrame_);
  for (const auto& s : endScratch_) Resume(s);
  endScratch_.clear();
}

void RoutineScheduler::RunFrameWaits(uint64_t frame, double time, double realtime) {
  // Timed waits allow for the rounding of a clock that adds 1/60 s each frame.
  constexpr double slack = 1e-6;
  frameScratch_.clear();
  frameScratch_.swap(frameWaits_);
  for (const FrameWait& w : frameScratch_) {
    if (w.state->dead) continue;
    bool ready = w.frame < frame;
    if (ready && w.kind == FrameWait::Kind::Seconds) ready = time + slack >= w.until;
    if (ready && w.kind == FrameWait::Kind::Realtime) ready = realtime + slack >= w.until;
    if (ready) {
      Resume(w.state);
    } else {
      frameWaits_.push_back(w);
    }
  }
  frameScratch_.clear();
}

size_t RoutineScheduler::waitingCount() const {
  return endOfFrame_.size() + fixed_.size() + frameWaits_.size();
}

}  // namespace lido
