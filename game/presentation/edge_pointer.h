#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace lido {

class Camera;
class RectTransform;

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

  // The goal in the world; none hides the arrow.
  void SetGoal(Vector3 goal);
  void ClearGoal() { hasGoal_ = false; }
  bool showing() const;

  void LateUpdate() override;

  // Where on the screen (0..1, y up) the arrow goes for a goal at viewport point `v` (z: depth
  // in front of the camera), and whether the goal is off view at all.
  static bool EdgePlace(Vector3 v, float margin, Vector2& place, float& degrees);

 private:
  bool hasGoal_ = false;
  Vector3 goal_;
};

}  // namespace lido
