#include "game/presentation/face_camera.h"

#include <cstring>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "game/engine_names.h"

namespace lido {

namespace {
// Bit for bit, as the transform compares its own fields.
bool SameTurn(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }
}  // namespace

// A holder switched on starts over: it moves to its anchor and turns at once, as a label
// shown under a holder that stays on would (a behaviour switched on during a frame has its
// first late update in the next one).
void FaceCamera::OnEnable() {
  wasShown_ = false;
  LateUpdate();
}

void FaceCamera::LateUpdate() {
  const bool on = !shown || shown->activeSelf();
  const bool starting = on && !wasShown_;
  wasShown_ = on;
  if (!on) return;
  // The camera's own turn: the panel's plane lies across the view, its up is the screen's up.
  const Camera* cam = camera ? camera.get() : Camera::main();
  const Quaternion turn = cam ? cam->transform().rotation() : transform().rotation();
  if (anchor && (starting || follow)) transform().SetPosition(anchor->position() + offset + turn * viewOffset);
  // The camera holds its turn while it follows, and most holders stand still: the same turn
  // under the same parent is the same local turn, worked out last frame.
  const Transform* parent = transform().parent();
  const uint64_t parentPose = parent ? parent->poseVersion() : 0;
  if (turned_ && SameTurn(turn, turn_) && parentPose == parentPose_ && SameTurn(transform().localRotation, localTurn_)) return;
  transform().SetRotation(turn);
  turned_ = true;
  turn_ = turn;
  parentPose_ = parentPose;
  localTurn_ = transform().localRotation;
}

}  // namespace lido
