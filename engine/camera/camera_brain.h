#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut, Linear };
  Style style = Style::EaseInOut;
  float time = 1.f;  // seconds
};

// On the main camera: each frame after the updates, places the camera where the live virtual
// camera (the highest-priority active one) wants it. When the live camera changes, it blends
// position, rotation and field of view from the old view to the new one over the blend time.
class CameraBrain : public Behaviour {
 public:
  CameraBlendDefinition defaultBlend;
  bool ignoreTimeScale = false;
  // The screen shape (width / height) the virtual cameras' fields of view are chosen for; 0
  // takes them as they are. Otherwise a narrower screen sees the same width of the world (its
  // view grows taller) and a wider one the same area (it sees more to the sides, less up and
  // down), so that no window shape crops the scene or shows a sea of empty ground.
  float referenceAspect = 0.f;

  // The vertical field of view that a lens of `fieldOfView` degrees, chosen for screens of
  // `referenceAspect`, takes on a screen of `aspect`.
  static float FitFieldOfView(float fieldOfView, float aspect, float referenceAspect);

  void LateUpdate() override;

  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 through the current blend (1 when not blending).
  float blendProgress() const;
  // Picks the virtual camera that should be live now.
  static VirtualCamera* HighestPriority();

 private:
  void Apply(const CameraState& state);
  CameraState CurrentState() const;

  Ref<VirtualCamera> live_;
  CameraState fromSnapshot_;
  bool blending_ = false;
  float blendElapsed_ = 0.f;
  float blendDuration_ = 0.f;
  CameraBlendDefinition::Style blendStyle_ = CameraBlendDefinition::Style::EaseInOut;
  LensSettings appliedLens_;
  bool hasApplied_ = false;
};

}  // namespace engine
