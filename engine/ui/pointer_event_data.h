#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class EventSystem;

// One pointer (a finger or the mouse) as the interface sees it, handed to every pointer handler.
// A fresh one, built by game code, can be sent to an object through EventSystem::Execute.
class PointerEventData {
 public:
  explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

  EventSystem* eventSystem = nullptr;
  int pointerId = -1;     // the finger id, or -1 for the mouse
  Vector2 position;       // pixels from the bottom-left corner
  Vector2 delta;          // movement since the last frame
  Vector2 pressPosition;  // where the press began
  // What was under the pointer when it was pressed or released; a move does not cast again
  // (a drag would pay for it every frame and nothing reads it then). Ask the event system's
  // IsPointerOverGameObject for what is under it now.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
  Ref<GameObject> pointerDrag;      // the object that receives the drag
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.f;
};

}  // namespace engine
