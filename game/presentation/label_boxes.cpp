#include "game/presentation/label_boxes.h"

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/engine_names.h"
#include "game/presentation/screen_boxes.h"

namespace lido {

const std::vector<Rect>& LabelBoxes::Shown() {
  // Measured again in a new frame, or when the camera moved since (the camera follows in its
  // own late update, so a box measured before that would be a frame old).
  const int frame = Time::frameCount();
  const uint64_t pose = camera ? camera->transform().poseVersion() : 0;
  if (measured_ && frame == frame_ && pose == cameraPose_) return boxes_;
  measured_ = true;
  frame_ = frame;
  cameraPose_ = pose;
  boxes_.clear();
  if (!camera) return boxes_;
  const Vector2 screen = camera->pixelRect().size();
  // Only poses are read here: the tags' shared parents are checked once for all of them.
  const Transform::PosesHeldStill still;
  for (const Text* label : labels) {
    if (auto box = ScreenBoxes::World(label, camera, screen)) boxes_.push_back(*box);
  }
  return boxes_;
}

}  // namespace lido
