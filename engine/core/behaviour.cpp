#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// The engine stops a behaviour's routines before it goes; should any be left, they are let go
// of here, as a list of them would be.
Behaviour::~Behaviour() {
  while (RoutineState* state = firstRoutine_) {
    firstRoutine_ = state->nextOfOwner;
    state->prevOfOwner = state->nextOfOwner = nullptr;
    state->ownerHold.reset();
  }
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (value) {
    if (awakened_ && gameObject().activeInHierarchy() && !enabledCalled_) engine().EnableBehaviour(*this);
  } else if (enabledCalled_) {
    engine().DisableBehaviour(*this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return engine().routines().Start(*this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.lock();
  if (state && state->owner == this) engine().routines().Stop(state);
}

void Behaviour::StopAllRoutines() {
  if (!firstRoutine_) return;
  engine().routines().StopAll(*this);
}

}  // namespace engine
