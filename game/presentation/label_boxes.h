#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/rect.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace lido {

// The screen boxes of the world's labels the player reads (price tags, the machine's count),
// which the hint strip and the edge pointer keep clear of. They are measured once a frame,
// however often they are asked for: the strip asks once or twice (it tries the other edge),
// the pointer once, and a club has dozens of labels.
class LabelBoxes {
 public:
  std::vector<Text*> labels;
  const Camera* camera = nullptr;

  // The boxes of the labels the camera shows now.
  const std::vector<Rect>& Shown();

 private:
  bool measured_ = false;
  int frame_ = 0;
  uint64_t cameraPose_ = 0;
  std::vector<Rect> boxes_;
};

}  // namespace lido
