#pragma once

#include <map>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/rect.h"

namespace engine {

class Engine;
class InputState;
class Canvas;
class Graphic;

enum class PointerEvent { Down, Drag, Up, Click };

// Turns the input state into pointer events on interface elements. It is an engine module, so
// its BeforeUpdate runs at the start of every frame's update phase, before any Update: the
// handlers of a press run before the behaviours that read their results.
//
// A press goes to the topmost raycast target under the pointer (later siblings above earlier
// ones, higher canvas orders above lower ones, overlays above world-space canvases), or rather
// to the first object from there up the parents that handles it. Movement beyond the drag
// threshold sends drags to the drag handler found at the press; the release sends pointer-up to
// the pressed object and a click when it is released over the same click handler.
//
// Touches are read when there are any; without touches the mouse (the primary button) is one
// pointer with id -1.
class EventSystem : public EngineModule {
 public:
  explicit EventSystem(Engine& engine);

  // The event system of the running engine, or null.
  static EventSystem* current();
  // The engine's event system, added if it has none yet.
  static EventSystem& Ensure(Engine& engine);

  // Pixels a pointer must move before its press turns into a drag.
  float pixelDragThreshold = 10.f;

  void BeforeUpdate() override;
  void Shutdown() override;

  // Every raycast target under the screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Canvases count their changes here (added, removed, turned on or off), so that elements can
  // keep what they found out about the canvases above them until the next change.
  uint64_t canvasVersion() const { return canvasVersion_; }
  void CanvasesChanged() { ++canvasVersion_; }
  // Graphics that are enabled on active objects, told by the graphics themselves.
  void AddEnabledGraphic(Graphic& graphic);
  void RemoveEnabledGraphic(Graphic& graphic);
  // Whether a pressed pointer (any, for -2) is over an element now.
  bool IsPointerOverGameObject(int pointerId = -2) const;
  // The state of a pointer the system is tracking, or null.
  const PointerEventData* GetPointer(int pointerId) const;

  // Sends the event to the handlers on the object itself (not its parents); true if any took
  // it. This is how code sends synthetic presses, such as the joystick's release at a level end.
  static bool Execute(GameObject& target, PointerEvent kind, PointerEventData& eventData);
  // Sends the event to the first object from start up through the parents that handles it;
  // returns that object or null.
  static GameObject* ExecuteHierarchy(GameObject& start, PointerEvent kind, PointerEventData& eventData);
  // The first object from start up through the parents with a handler for the event, or null.
  static GameObject* GetEventHandler(GameObject* start, PointerEvent kind);

 private:
  struct Sample {
    int id;
    Vector2 position;
    Vector2 delta;
    bool pressed;   // went down this frame
    bool released;  // went up this frame
  };
  void CollectSamples(const InputState& input, std::vector<Sample>& samples) const;
  // RaycastAll, or only what it would list first: a pointer only follows the topmost element,
  // and an overlay hit covers every world-space canvas.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results, bool topmostOnly) const;
  // Marks the root canvases with a raycast target under them; false when there is none at all.
  bool MarkCanvasesWithTargets() const;
  void RaycastCanvas(Canvas& canvas, Vector2 screenPoint, int& depth, std::vector<RaycastResult>& results) const;
  void RaycastTopmost(PointerEventData& pointer);
  void ProcessPress(PointerEventData& pointer);
  void ProcessMove(PointerEventData& pointer);
  void ProcessRelease(PointerEventData& pointer);

  // One element met on the walk down a canvas, and whether the pointer lands on it.
  struct Visit {
    Graphic* graphic;
    bool hit;
  };
  static void Walk(GameObject& object, bool isRoot, Vector2 parentPoint, Rect parentRect, bool placed,
                   std::vector<Visit>& out);

  using Pointers = std::map<int, PointerEventData>;
  // A pointer that goes down, and one that lifts: their map nodes are kept for the next press,
  // so that pressing again allocates nothing.
  PointerEventData& Track(int id, const PointerEventData& data);
  Pointers::iterator Forget(Pointers::iterator it);

  Engine* engine_;
  Pointers pointers_;  // pointers held down, by id
  std::vector<Pointers::node_type> spareNodes_;
  // Kept from frame to frame, so that following a finger allocates nothing.
  mutable std::vector<RaycastResult> scratch_;
  mutable std::vector<Visit> visits_;
  std::vector<Graphic*> enabledGraphics_;  // in no particular order
  uint64_t canvasVersion_ = 1;
  mutable uint64_t raycastSerial_ = 0;
  std::vector<Sample> samples_;
};

}  // namespace engine
