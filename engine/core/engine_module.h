#pragma once

namespace engine {

// A subsystem that the frame loop calls at fixed points: physics, the interface's event
// system, the renderer. Owned by the engine.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Inside the physics phase, after every FixedUpdate: step the world, report contacts.
  virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
  // At the start of the update phase, before any Update.
  virtual void BeforeUpdate() {}
  // After LateUpdate and the deferred destroys, before the end-of-frame routines.
  virtual void Render() {}
  // When the engine shuts down, after every object is gone.
  virtual void Shutdown() {}
};

}  // namespace engine
