#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace lido {

// Holds a label in the world and turns it to the camera every frame, so that it reads upright
// like the screen whatever the thing under it does. Each time the shown label comes on, the
// holder moves to where `anchor` is then (plus the offsets) and stays there while a floating
// text rises; with `follow` it keeps to the anchor.
class FaceCamera : public Behaviour {
 public:
  // The camera to face; empty means the main camera.
  Ref<Camera> camera;
  // Where a text starts; empty leaves the holder where it is.
  Ref<Transform> anchor;
  Vector3 offset;
  // Along the camera's right, up and forward: beside a thing as the screen shows it.
  Vector3 viewOffset;
  bool follow = false;
  // The text this holder carries; empty means the holder turns all the time.
  Ref<GameObject> shown;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool wasShown_ = false;
  // The turn set last, and what it was worked out from.
  bool turned_ = false;
  Quaternion turn_;
  uint64_t parentPose_ = 0;
  Quaternion localTurn_;
};

}  // namespace lido
