#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"

namespace engine {

class Canvas;
class Graphic;

// One interface element under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;         // draw order inside its canvas: later is drawn on top
  float distance = 0.f;  // from the camera, for world-space canvases
  bool worldSpace = false;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
