#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"

namespace engine {

struct LensSettings {
  float FieldOfView = 60.f;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.f;
};

// Where a camera would like to be: the brain blends between these.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;
};

// A camera placement that the main camera's brain can take over: it sits at its Follow target
// plus followOffset (in world axes) and turns to face its LookAt target; without targets it
// keeps its own transform. It is a candidate while its object is active and it is enabled;
// the highest Priority wins, and among equals the one activated last.
class VirtualCamera : public Behaviour {
 public:
  using Registry = VirtualCamera;  // looked up every frame
  int Priority = 10;
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  Vector3 followOffset{0.f, 0.f, -10.f};
  LensSettings lens;

  void OnEnable() override;

  // Moves the camera's own transform after its targets and returns its state.
  CameraState UpdateState();
  CameraState State() const;
  uint64_t activationSequence() const { return activationSequence_; }

 private:
  uint64_t activationSequence_ = 0;
};

}  // namespace engine
