#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/ui/rect.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lido {

class ClearBoxes;

// An arrow at the edge of the screen that points towards a goal the camera does not show.
// It hides while the goal is in view (inside the screen by `margin`) and when there is none.
// It sits on an overlay element stretched over the screen; `arrow` is its child that turns.
class EdgePointer : public Behaviour {
 public:
  Camera* camera = nullptr;
  RectTransform* arrow = nullptr;
  // How far inside the screen's edge, in parts of the screen, a goal still counts as off view
  // and where the arrow stops.
  float margin = 0.08f;
  // What the arrow keeps clear of: the screen's elements (the hint strip, the settings) and
  // the world's labels the player reads (price tags, the machine's count). It slides along the
  // edge past them, and hides when it cannot.
  std::shared_ptr<ClearBoxes> keepClear;
  // The hint strip, which moves after the arrow is placed: measured on its own.
  RectTransform* keepClearToo = nullptr;
  // Windows that cover the play: the arrow hides while one is open.
  std::vector<Ref<GameObject>> hideWhileOpen;

  // The goal in the world; none hides the arrow.
  void SetGoal(Vector3 goal);
  void ClearGoal() { hasGoal_ = false; }
  bool showing() const;

  void LateUpdate() override;

  // Where on the screen (0..1, y up) the arrow goes for a goal at viewport point `v` (z: depth
  // in front of the camera), and whether the goal is off view at all.
  static bool EdgePlace(Vector3 v, float margin, Vector2& place, float& degrees);

 private:
  // Moves the arrow's box (pixels) off every box in `clear`, staying inside `bounds`; false
  // when it cannot.
  static bool SlideClear(Rect& box, const std::vector<Rect>& clear, const Rect& bounds);
  // Screen pixels per unit of the arrow's canvas.
  float PixelsPerUnit() const;
  std::vector<Rect> clear_;
  bool hasGoal_ = false;
  Vector3 goal_;
};

}  // namespace lido
