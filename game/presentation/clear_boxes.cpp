#include "game/presentation/clear_boxes.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/presentation/screen_boxes.h"

namespace lido {

const std::vector<Rect>& ClearBoxes::Elements() {
  const int frame = Time::frameCount();
  if (elementsMeasured_ && frame == elementsFrame_) return elementBoxes_;
  elementsMeasured_ = true;
  elementsFrame_ = frame;
  elementBoxes_.clear();
  for (const RectTransform* element : elements) {
    if (auto box = ScreenBoxes::Overlay(element)) elementBoxes_.push_back(*box);
  }
  return elementBoxes_;
}

const std::vector<Rect>& ClearBoxes::Labels() {
  // Measured again in a new frame, or when the camera moved since (the camera follows in its
  // own late update, so a box measured before that would be a frame old).
  const int frame = Time::frameCount();
  const uint64_t pose = camera ? camera->transform().poseVersion() : 0;
  if (measured_ && frame == frame_ && pose == cameraPose_) return boxes_;
  const bool newFrame = !measured_ || frame != frame_;
  measured_ = true;
  frame_ = frame;
  cameraPose_ = pose;
  boxes_.clear();
  if (!camera) return boxes_;
  if (placed_.size() != labels.size()) placed_.assign(labels.size(), Placed{});

  onScreen_.clear();
  {
    // Only poses are read here: the tags' shared parents are checked once for all of them.
    const Transform::PosesHeldStill still;
    for (size_t i = 0; i < labels.size(); ++i) {
      Placed& placed = placed_[i];
      if (!ScreenBoxes::Drawn(labels[i])) {
        placed.known = false;
        continue;
      }
      const bool turn = newFrame && (static_cast<size_t>(frame) + i) % kRefreshFrames == 0;
      if (!placed.known || turn) {
        labels[i]->rectTransform()->GetWorldCorners(placed.corners);
        placed.known = true;
      }
      onScreen_.insert(onScreen_.end(), std::begin(placed.corners), std::end(placed.corners));
    }
  }
  camera->WorldToScreenPoints(onScreen_.data(), onScreen_.size());
  const Vector2 screen = camera->pixelRect().size();
  for (size_t i = 0; i + 4 <= onScreen_.size(); i += 4) {
    const Vector3 corners[4] = {onScreen_[i], onScreen_[i + 1], onScreen_[i + 2], onScreen_[i + 3]};
    if (auto box = ScreenBoxes::OnScreen(corners, screen)) boxes_.push_back(*box);
  }
  return boxes_;
}

}  // namespace lido
