#include "engine/camera/camera_brain.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"

namespace engine {

namespace {
CameraState Blend(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vector3::LerpUnclamped(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.lens.FieldOfView = Mathf::LerpUnclamped(a.lens.FieldOfView, b.lens.FieldOfView, t);
  s.lens.NearClipPlane = Mathf::LerpUnclamped(a.lens.NearClipPlane, b.lens.NearClipPlane, t);
  s.lens.FarClipPlane = Mathf::LerpUnclamped(a.lens.FarClipPlane, b.lens.FarClipPlane, t);
  return s;
}
}  // namespace

VirtualCamera* CameraBrain::HighestPriority() {
  VirtualCamera* best = nullptr;
  Engine::Current().ForEachObjectOfType<VirtualCamera>([&](VirtualCamera& v) {
    if (!v.isActiveAndEnabled()) return true;
    // Equal priorities fall to the later activation, so the result does not depend on the order of
    // the visit.
    if (!best || v.Priority > best->Priority ||
        (v.Priority == best->Priority && v.activationSequence() > best->activationSequence())) {
      best = &v;
    }
    return true;
  });
  return best;
}

float CameraBrain::FitFieldOfView(float fieldOfView, float aspect, float referenceAspect) {
  if (referenceAspect <= 0.f || aspect <= 0.f || fieldOfView <= 0.f) return fieldOfView;
  const float halfTan = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float ratio = referenceAspect / aspect;
  // Narrower: the same width; wider: the same area (width × height of the view's tangents).
  const float fitted = ratio >= 1.f ? halfTan * ratio : halfTan * std::sqrt(ratio);
  return std::min(2.f * std::atan(fitted) * Mathf::Rad2Deg, 150.f);
}

float CameraBrain::blendProgress() const {
  // Reports elapsed time before easing; the early return also avoids dividing by a zero duration.
  if (!blending_ || blendDuration_ <= 0.f) return 1.f;
  return Mathf::Clamp01(blendElapsed_ / blendDuration_);
}

void CameraBrain::LateUpdate() {
  VirtualCamera* best = HighestPriority();
  if (best != live_.get()) {
    // The first camera, or a cut, takes over at once; otherwise the view travels from where it
    // is now, which also keeps a blend interrupted by another switch smooth.
    const bool blend =
        live_ && best && defaultBlend.style != CameraBlendDefinition::Style::Cut && defaultBlend.time > 0.f;
    blending_ = blend;
    if (blend) {
      // Must be read before Apply moves the transform below, as it records the view last shown,
      // even one halfway through a blend.
      fromSnapshot_ = CurrentState();
      blendElapsed_ = 0.f;
      blendDuration_ = defaultBlend.time;
      blendStyle_ = defaultBlend.style;
    }
    live_ = best;
  }
  VirtualCamera* live = live_.get();
  if (!live) {
    blending_ = false;
    return;  // nothing to follow: the camera stays where it is
  }
  const CameraState target = live->UpdateState();
  if (!blending_) {
    Apply(target);
    return;
  }
  // Time is added in the frame of the switch too, so a blend's first frame already shows one step.
  blendElapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A little slack so that a blend of whole frames ends on its last frame despite rounding.
  const float t = blendElapsed_ + 1e-4f >= blendDuration_ ? 1.f : blendElapsed_ / blendDuration_;
  // Easing slows both ends: a quarter of the way through, SmoothStep gives about 0.156 where
  // Linear gives 0.25.
  const float eased = blendStyle_ == CameraBlendDefinition::Style::EaseInOut ? Mathf::SmoothStep(0.f, 1.f, t) : t;
  // The last frame applies the target itself, so no interpolation error remains when the blend
  // ends.
  Apply(t >= 1.f ? target : Blend(fromSnapshot_, target, eased));
  if (t >= 1.f) blending_ = false;
}

void CameraBrain::Apply(const CameraState& state) {
  appliedLens_ = state.lens;
  hasApplied_ = true;
  transform().SetPosition(state.position);
  transform().SetRotation(state.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = FitFieldOfView(state.lens.FieldOfView, camera->aspect(), referenceAspect);
    camera->nearClipPlane = state.lens.NearClipPlane;
    camera->farClipPlane = state.lens.FarClipPlane;
  }
}

CameraState CameraBrain::CurrentState() const {
  CameraState s{transform().position(), transform().rotation(), {}};
  // A blend starts from the lens as the virtual cameras name it, before it was fitted.
  if (hasApplied_) {
    s.lens = appliedLens_;
  } else if (const Camera* camera = GetComponent<Camera>()) {
    s.lens = {camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane};
  }
  return s;
}

}  // namespace engine
