#pragma once

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido::test {

// Places an element in its parent's rectangle.
inline RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                            Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f}) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) rt = &object.AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = anchoredPosition;
  rt->sizeDelta = sizeDelta;
  rt->pivot = pivot;
  return *rt;
}

// A child image centred on a point of its parent.
inline Image& Box(HeadlessWorld& world, const std::string& name, GameObject& parent, Vector2 anchoredPosition,
                  Vector2 size) {
  GameObject& o = world.Object(name, &parent);
  Image& image = o.AddComponent<Image>();
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, size);
  return image;
}

// A child image covering its parent.
inline Image& Fill(HeadlessWorld& world, const std::string& name, GameObject& parent) {
  GameObject& o = world.Object(name, &parent);
  Image& image = o.AddComponent<Image>();
  Place(o, {0.f, 0.f}, {1.f, 1.f}, {}, {});
  return image;
}

inline Canvas& OverlayCanvas(HeadlessWorld& world, const std::string& name = "Canvas", int sortingOrder = 0) {
  Canvas& canvas = world.Object(name).AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

// Writes down every pointer event it hears, as "down", "drag", "up" and "click".
struct PressRecorder : Behaviour, IPointerHandler {
  std::vector<std::string> events;
  Vector2 lastPosition;
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* what, PointerEventData& e) {
    events.emplace_back(what);
    lastPosition = e.position;
  }
};

// A finger that presses in one frame and lifts in the next.
inline void Tap(HeadlessWorld& world, Vector2 at) {
  world.input().PointerDown(at);
  world.Step();
  world.input().PointerUp();
  world.Step();
}

}  // namespace lido::test
