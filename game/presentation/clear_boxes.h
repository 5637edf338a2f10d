#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector3.h"
#include "engine/ui/rect.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace lido {

// The screen boxes of what the hint strip and the edge pointer keep clear of: the screen's
// elements (the settings' switches) and the world's labels the player reads (price tags, the
// machine's count). They are measured once a frame, however often they are asked for: the
// strip asks once or twice (it tries the other edge), the pointer once, and a club has dozens
// of labels.
//
// Each frame the camera's view of the labels is taken afresh, but where a label's corners lie
// in the world is worked out again only every kRefreshFrames frames, each label in its own
// turn: late in the game every tag for sale breathes, and placing its corners through its
// parents is most of the cost. A label shown anew is placed at once.
class ClearBoxes {
 public:
  static constexpr int kRefreshFrames = 4;

  std::vector<RectTransform*> elements;
  std::vector<Text*> labels;
  const Camera* camera = nullptr;

  // The boxes of the elements shown now.
  const std::vector<Rect>& Elements();
  // The boxes of the labels the camera shows now.
  const std::vector<Rect>& Labels();

 private:
  struct Placed {
    Vector3 corners[4];
    bool known = false;
  };
  bool elementsMeasured_ = false;
  int elementsFrame_ = 0;
  std::vector<Rect> elementBoxes_;
  bool measured_ = false;
  int frame_ = 0;
  uint64_t cameraPose_ = 0;
  std::vector<Placed> placed_;  // one for each label
  std::vector<Vector3> onScreen_;
  std::vector<Rect> boxes_;
};

}  // namespace lido
