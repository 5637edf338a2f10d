#include "engine/ui/event_system.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The cast asks for the component's real type: a Button, for example, has its click interface
// beside Selectable, not beneath it.
bool Handles(Behaviour& b, PointerEvent kind) {
  switch (kind) {
    case PointerEvent::Down: return dynamic_cast<IPointerDownHandler*>(&b) != nullptr;
    case PointerEvent::Drag: return dynamic_cast<IDragHandler*>(&b) != nullptr;
    case PointerEvent::Up: return dynamic_cast<IPointerUpHandler*>(&b) != nullptr;
    case PointerEvent::Click: return dynamic_cast<IPointerClickHandler*>(&b) != nullptr;
  }
  return false;
}

// Call only after Handles said yes for the same kind: a reference cast throws std::bad_cast when
// the interface is absent.
void Dispatch(Behaviour& b, PointerEvent kind, PointerEventData& data) {
  switch (kind) {
    case PointerEvent::Down: dynamic_cast<IPointerDownHandler&>(b).OnPointerDown(data); break;
    case PointerEvent::Drag: dynamic_cast<IDragHandler&>(b).OnDrag(data); break;
    case PointerEvent::Up: dynamic_cast<IPointerUpHandler&>(b).OnPointerUp(data); break;
    case PointerEvent::Click: dynamic_cast<IPointerClickHandler&>(b).OnPointerClick(data); break;
  }
}

// Disabled components do not count, so the climb in GetEventHandler goes past an object whose only
// handler is switched off.
bool CanHandle(const GameObject& object, PointerEvent kind) {
  for (const auto& c : object.components()) {
    auto* b = ComponentCast<Behaviour>(c.get());
    if (b && b->isActiveAndEnabled() && Handles(*b, kind)) return true;
  }
  return false;
}

// Orders hits from the top down. Distance matters only between world-space hits of equal
// sortingOrder, so a far panel of order 5 still beats a near one of order 0. Depth settles the
// rest: the graphic drawn later wins.
bool OnTop(const RaycastResult& a, const RaycastResult& b) {
  if (a.worldSpace != b.worldSpace) return !a.worldSpace;  // overlays cover the scene
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.worldSpace && a.distance != b.distance) return a.distance < b.distance;
  return a.depth > b.depth;
}

}  // namespace

// Walks a canvas in the order it is drawn (parents before children, siblings in order),
// carrying the pointer's place and the parent's rectangle down, so each element is laid out
// once. A nested canvas that is switched off hides its part of the tree; a flattened element
// hides the pointer from its children.
void EventSystem::Walk(GameObject& object, bool isRoot, Vector2 parentPoint, Rect parentRect, bool placed,
                       std::vector<Visit>& out) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot) {
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  }
  // An element without a RectTransform hands its parent's point and rectangle on unchanged.
  Vector2 point = parentPoint;
  Rect rect = parentRect;
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    // Below the root no element is a canvas root: no need to look for one.
    rect = isRoot ? rt->RectIn(parentRect) : rt->AnchoredRectIn(parentRect);
    // The root's point is already in its own plane. Once placed turns false it is passed down, so
    // nothing below can be hit, yet the graphics there are still listed and count towards depth.
    if (!isRoot && placed) placed = rt->ParentToLocal(parentPoint, parentRect, point);
  }
  object.ForEachComponent<Graphic>([&](Graphic& g) {
    if (g.isActiveAndEnabled()) out.push_back({&g, placed && g.raycastTarget && g.RaycastLocal(point, rect)});
  });
  // Children come after the element's own graphics, which gives them greater depth and puts them
  // on top.
  for (Transform* child : object.transform().children()) Walk(child->gameObject(), false, point, rect, placed, out);
}

EventSystem::EventSystem(Engine& engine) : engine_(&engine) {
  // Graphics switched on before the first canvas woke had no one to tell.
  engine.ForEachObjectOfType<Graphic>([&](Graphic& graphic) {
    if (graphic.isActiveAndEnabled()) AddEnabledGraphic(graphic);
    return true;
  });
}

// The listedIn_ check makes a second call harmless and keeps a graphic in one list at a time. The
// stored index lets RemoveEnabledGraphic work without a search.
void EventSystem::AddEnabledGraphic(Graphic& graphic) {
  if (graphic.listedIn_) return;
  graphic.listedIn_ = this;
  graphic.listIndex_ = enabledGraphics_.size();
  enabledGraphics_.push_back(&graphic);
}

void EventSystem::RemoveEnabledGraphic(Graphic& graphic) {
  if (graphic.listedIn_ != this) return;
  // The last one takes its place.
  Graphic* last = enabledGraphics_.back();
  // Removing A from [A, B, C] leaves [C, B], with C's index set to 0. The list's order is not
  // kept, and marking canvases does not depend on it. When the graphic is itself the last, it is
  // written over itself and popped.
  enabledGraphics_[graphic.listIndex_] = last;
  last->listIndex_ = graphic.listIndex_;
  enabledGraphics_.pop_back();
  graphic.listedIn_ = nullptr;
}

// Null when there is no current engine, or when that engine has no event system yet.
EventSystem* EventSystem::current() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Ensure(Engine& engine) {
  if (EventSystem* existing = engine.GetModule<EventSystem>()) return *existing;
  return engine.AddModule<EventSystem>(engine);
}

void EventSystem::Shutdown() {
  pointers_.clear();
  spareNodes_.clear();
}

PointerEventData& EventSystem::Track(int id, const PointerEventData& data) {
  if (spareNodes_.empty()) return pointers_.insert_or_assign(id, data).first->second;
  Pointers::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = id;
  node.mapped() = data;
  auto placed = pointers_.insert(std::move(node));
  if (!placed.inserted) {
    placed.position->second = data;
    spareNodes_.push_back(std::move(placed.node));
  }
  return placed.position->second;
}

EventSystem::Pointers::iterator EventSystem::Forget(Pointers::iterator it) {
  const Pointers::iterator next = std::next(it);
  Pointers::node_type node = pointers_.extract(it);
  node.mapped() = PointerEventData(this);  // holds on to no object
  spareNodes_.push_back(std::move(node));
  return next;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  // The probe never enters pointers_, so asking what lies under a point disturbs no press in
  // progress. The cast is needed because event data takes a non-const event system.
  PointerEventData probe(const_cast<EventSystem*>(this));
  probe.position = screenPoint;
  std::vector<RaycastResult> results;
  RaycastAll(probe, results);
  return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  Raycast(eventData, results, false);
}

// Fills results with the topmost hit first. With topmostOnly, only the front entry is meant to be
// used, since world-space canvases may have been left out.
void EventSystem::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results,
                          bool topmostOnly) const {
  results.clear();
  if (!MarkCanvasesWithTargets()) return;
  int depth = 0;  // counts on across canvases, so a later canvas of equal order lies on top
  auto castOn = [&](bool worldSpace) {
    engine_->ForEachObjectOfType<Canvas>([&](Canvas& canvas) {
      if ((canvas.renderMode == Canvas::RenderMode::WorldSpace) == worldSpace) {
        RaycastCanvas(canvas, eventData.position, depth, results);
      }
      return true;
    });
  };
  // OnTop puts any overlay hit above any world-space hit, so the scene's canvases need casting
  // only when no overlay was hit.
  if (topmostOnly) {
    castOn(false);
    if (results.empty()) castOn(true);
  } else {
    engine_->ForEachObjectOfType<Canvas>([&](Canvas& canvas) {
      RaycastCanvas(canvas, eventData.position, depth, results);
      return true;
    });
  }
  // No two results share a depth, so the order is total and needs no stable sort.
  std::sort(results.begin(), results.end(), OnTop);
}

bool EventSystem::MarkCanvasesWithTargets() const {
  // Raising the serial makes all earlier marks stale at once, so no canvas has to be cleared.
  ++raycastSerial_;
  bool any = false;
  for (Graphic* graphic : enabledGraphics_) {
    if (!graphic->raycastTarget) continue;
    // The mark goes on the root canvas, because the walk starts there and takes in nested
    // canvases. A graphic for which no root is found is left out.
    if (Canvas* root = graphic->RaycastRoot(canvasVersion_)) {
      root->targetSeenIn_ = raycastSerial_;
      any = true;
    }
  }
  return any;
}

void EventSystem::RaycastCanvas(Canvas& canvas, Vector2 screenPoint, int& depth,
                                std::vector<RaycastResult>& results) const {
  // Only root canvases are marked; one with nothing to hit is passed over before any work.
  if (canvas.targetSeenIn_ != raycastSerial_ || !canvas.isActiveAndEnabled()) return;
  Vector2 rootPoint;
  float distance = 0.f;
  // The canvas is flat, so one distance serves all its hits.
  if (!canvas.ScreenToRoot(screenPoint, canvas.eventCamera(), rootPoint, &distance)) return;
  const bool worldSpace = canvas.renderMode == Canvas::RenderMode::WorldSpace;
  std::vector<Visit>& visits = visits_;
  visits.clear();
  Walk(canvas.gameObject(), true, rootPoint, {}, true, visits);
  for (const Visit& v : visits) {
    // Graphics that were missed count too: if the first canvas lists three, the next one starts at
    // depth 4.
    ++depth;
    if (!v.hit) continue;
    RaycastResult hit;
    hit.gameObject = &v.graphic->gameObject();
    hit.graphic = v.graphic;
    hit.canvas = &canvas;
    hit.screenPosition = screenPoint;
    // Hits under a nested canvas carry the root's sortingOrder and the root as their canvas.
    hit.sortingOrder = canvas.sortingOrder;
    hit.depth = depth;
    hit.distance = distance;
    hit.worldSpace = worldSpace;
    results.push_back(hit);
  }
}

void EventSystem::RaycastTopmost(PointerEventData& pointer) {
  Raycast(pointer, scratch_, true);
  // An empty result replaces the old one, so a pointer that leaves everything no longer reports
  // its last target.
  pointer.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [id, pointer] : pointers_) {
    if (pointerId != -2 && id != pointerId) continue;
    Raycast(pointer, scratch_, true);
    if (!scratch_.empty()) return true;
  }
  return false;
}

// The result points into pointers_ and is good only until that pointer's entry is erased.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::Execute(GameObject& target, PointerEvent kind, PointerEventData& eventData) {
  // Handlers may add or remove components; work on a list taken before the first call. The
  // lists of all calls under way share one kept stack, so that a drag allocates nothing: a
  // handler that sends an event itself stacks its list above this one and takes it off again.
  thread_local std::vector<Ref<Behaviour>> stack;
  const size_t first = stack.size();
  for (const auto& c : target.components()) {
    auto* b = ComponentCast<Behaviour>(c.get());
    if (b && b->isActiveAndEnabled() && Handles(*b, kind)) stack.emplace_back(b);
  }
  const size_t end = stack.size();
  bool handled = false;
  // By index: a nested call may move the stack.
  for (size_t i = first; i < end; ++i) {
    Behaviour* b = stack[i].get();
    if (!b || !b->isActiveAndEnabled()) continue;
    Dispatch(*b, kind, eventData);
    handled = true;
  }
  stack.resize(first);
  return handled;
}

// Looks at the start object first, then upwards. A label inside a button that has no click handler
// of its own thus yields the button. A null start, as when a release hits nothing, gives null.
GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEvent kind) {
  if (!start) return nullptr;
  for (Transform* t = &start->transform(); t; t = t->parent()) {
    if (CanHandle(t->gameObject(), kind)) return &t->gameObject();
  }
  return nullptr;
}

// Only the nearest object with a handler receives the event; it does not travel further up.
GameObject* EventSystem::ExecuteHierarchy(GameObject& start, PointerEvent kind, PointerEventData& eventData) {
  GameObject* handler = GetEventHandler(&start, kind);
  if (handler) Execute(*handler, kind, eventData);
  return handler;
}

void EventSystem::CollectSamples(const InputState& input, std::vector<Sample>& samples) const {
  samples.clear();
  // While any touch is reported the mouse is not read, so a mouse press in progress goes
  // unreported and BeforeUpdate releases it.
  if (!input.touches.empty()) {
    for (const Touch& t : input.touches) {
      const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      samples.push_back({t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began, ended});
    }
    return;
  }
  if (input.primaryDown || input.primaryHeld || input.primaryUp) {
    // Down and up within one frame set both flags, which makes it a tap. A button that is no
    // longer held counts as released even without an up signal.
    samples.push_back({-1, input.mousePosition, {}, input.primaryDown, input.primaryUp || !input.primaryHeld});
  }
}

void EventSystem::BeforeUpdate() {
  std::vector<Sample>& samples = samples_;
  CollectSamples(engine_->input(), samples);

  // A pointer that is no longer reported at all was lifted without a word: release it.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    const bool reported = std::any_of(samples.begin(), samples.end(), [id](const Sample& s) { return s.id == id; });
    if (reported) {
      ++it;
      continue;
    }
    ProcessRelease(it->second);
    it = Forget(it);
  }

  for (const Sample& s : samples) {
    auto it = pointers_.find(s.id);
    if (it != pointers_.end()) {
      PointerEventData& pointer = it->second;
      pointer.delta = s.position - pointer.position;
      pointer.position = s.position;
      ProcessMove(pointer);
      if (!s.pressed && !s.released) continue;
      ProcessRelease(pointer);
      Forget(it);
      // The same id pressed again without a release in between starts over below.
      if (!s.pressed) continue;
    } else if (!s.pressed && !s.released) {
      continue;  // held since before we listened: not ours
    }
    // A press, or a tap that went down and up within one frame.
    PointerEventData fresh(this);
    fresh.pointerId = s.id;
    fresh.position = s.position;
    PointerEventData& pointer = Track(s.id, fresh);
    ProcessPress(pointer);
    if (s.released) {
      ProcessRelease(pointer);
      if (const auto tracked = pointers_.find(s.id); tracked != pointers_.end()) Forget(tracked);
    }
  }
}

void EventSystem::ProcessPress(PointerEventData& pointer) {
  pointer.delta = {};
  pointer.pressPosition = pointer.position;
  pointer.eligibleForClick = true;
  pointer.dragging = false;
  pointer.clickTime = Time::time();
  RaycastTopmost(pointer);
  // Keeps what was under the pointer at the press, because later moves overwrite the current
  // raycast.
  pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
  GameObject* hit = pointer.pointerCurrentRaycast.gameObject.get();
  pointer.rawPointerPress = hit;
  pointer.pointerPress = nullptr;
  pointer.pointerDrag = nullptr;
  // A press on nothing stays tracked but has no targets, so its moves and release raise no events.
  if (!hit) return;
  // Look the drag handler up first: the press handler may change the tree.
  GameObject* drag = GetEventHandler(hit, PointerEvent::Drag);
  Ref<GameObject> hitRef(hit);
  GameObject* pressed = ExecuteHierarchy(*hit, PointerEvent::Down, pointer);
  // An object that handles clicks but not presses still becomes the pressed one, as ProcessRelease
  // clicks nothing else. The reference is checked first because the press handler may have
  // destroyed the object that was hit.
  if (!pressed && hitRef) pressed = GetEventHandler(hit, PointerEvent::Click);
  pointer.pointerPress = pressed;
  pointer.pointerDrag = drag;
}

void EventSystem::ProcessMove(PointerEventData& pointer) {
  const bool moved = pointer.delta.sqrMagnitude() > 0.f;
  GameObject* drag = pointer.pointerDrag.get();
  if (!drag) return;
  if (!pointer.dragging) {
    const float travelled = (pointer.position - pointer.pressPosition).sqrMagnitude();
    if (pointer.useDragThreshold && travelled < pixelDragThreshold * pixelDragThreshold) return;
    pointer.dragging = true;
    // A drag taken by something else than the pressed control ends that press, with no click.
    if (GameObject* press = pointer.pointerPress.get(); press != drag) {
      if (press) Execute(*press, PointerEvent::Up, pointer);
      pointer.eligibleForClick = false;
      pointer.pointerPress = nullptr;
    }
  }
  if (moved && pointer.pointerDrag) Execute(*pointer.pointerDrag, PointerEvent::Drag, pointer);
}

void EventSystem::ProcessRelease(PointerEventData& pointer) {
  // Cast again even if the pointer stood still, since the interface may have changed beneath it.
  RaycastTopmost(pointer);
  if (GameObject* press = pointer.pointerPress.get()) {
    Execute(*press, PointerEvent::Up, pointer);
    GameObject* over = pointer.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = GetEventHandler(over, PointerEvent::Click);
    // A click needs the release to climb to the same object as the press, so pressing a button's
    // label and letting go over its icon counts. pointerPress is read again because the Up handler
    // ran in between.
    if (pointer.eligibleForClick && pointer.pointerPress && clickHandler == pointer.pointerPress.get()) {
      ++pointer.clickCount;
      Execute(*clickHandler, PointerEvent::Click, pointer);
    }
  }
  // Cleared after the handlers, which still see the press state during Up and Click.
  pointer.eligibleForClick = false;
  pointer.dragging = false;
  pointer.pointerPress = nullptr;
  pointer.pointerDrag = nullptr;
}

}  // namespace engine
