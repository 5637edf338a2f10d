#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;

// A component the engine calls: lifecycle hooks, per-frame and physics-step calls, trigger
// contacts and timed routines. Every hook is optional.
//
// The empty per-frame hooks below tell the engine, the first time they run, that a behaviour
// does not use them, and it stops calling them: an override never calls them itself.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledCalled_; }

  // Runs the routine at once up to its first wait. Refused, with a log line, on an inactive
  // object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  size_t runningRoutineCount() const { return routineCount_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  static constexpr uint8_t kFixedUpdateHook = 1;
  static constexpr uint8_t kUpdateHook = 2;
  static constexpr uint8_t kLateUpdateHook = 4;
  static constexpr uint8_t kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
  uint8_t unusedHooks_ = 0;
  bool enabled_ = true;
  bool awakened_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t listedHooks_ = 0;        // the engine's per-frame hook lists it is in
  uint64_t activationSerial_ = 0;  // the phase in which it was last enabled
  // The routines it runs, in the order they started, linked through the routines themselves
  // (RoutineState::nextOfOwner), so that starting one allocates nothing.
  RoutineState* firstRoutine_ = nullptr;
  RoutineState* lastRoutine_ = nullptr;
  size_t routineCount_ = 0;
};

}  // namespace engine
