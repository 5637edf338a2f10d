#include "engine/camera/virtual_camera.h"

namespace engine {

namespace {
// Which camera became a candidate last; ties in priority go to the newest.
uint64_t nextActivation = 0;
}  // namespace

void VirtualCamera::OnEnable() { activationSequence_ = ++nextActivation; }

CameraState VirtualCamera::UpdateState() {
  if (const Transform* target = Follow.get()) transform().SetPosition(target->position() + followOffset);
  if (const Transform* target = LookAt.get()) {
    const Vector3 toward = target->position() - transform().position();
    if (toward.sqrMagnitude() > 1e-10f) transform().SetRotation(Quaternion::LookRotation(toward));
  }
  return State();
}

CameraState VirtualCamera::State() const { return {transform().position(), transform().rotation(), lens}; }

}  // namespace engine
