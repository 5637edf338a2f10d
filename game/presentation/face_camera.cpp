#include "game/presentation/face_camera.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "game/engine_names.h"

namespace lido {

void FaceCamera::LateUpdate() {
  const bool on = !shown || shown->activeSelf();
  const bool starting = on && !wasShown_;
  wasShown_ = on;
  if (!on) return;
  // The camera's own turn: the panel's plane lies across the view, its up is the screen's up.
  const Camera* cam = camera ? camera.get() : Camera::main();
  const Quaternion turn = cam ? cam->transform().rotation() : transform().rotation();
  if (anchor && (starting || follow)) transform().SetPosition(anchor->position() + offset + turn * viewOffset);
  transform().SetRotation(turn);
}

}  // namespace lido
