// Placeholder bodies so the interface builds while the real ones are written.
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace lido {

void Canvas::Awake() {}
// One is neutral whether a caller multiplies or divides by the factor; zero would not be.
float Canvas::scaleFactor() const { return 1.f; }
Vector2 Canvas::screenSize() const { return {}; }
Vector2 Canvas::size() const { return {}; }
// Agrees with rootCanvas, which returns the canvas itself and so is never null.
bool Canvas::isRootCanvas() const { return true; }
Canvas* Canvas::rootCanvas() { return this; }
Camera* Canvas::eventCamera() const { return nullptr; }
RectTransform* Canvas::rectTransform() const { return nullptr; }
Vector3 Canvas::RootToWorld(Vector2) const { return {}; }
// False leaves both outputs unwritten, so a caller must test the result before it reads them.
bool Canvas::ScreenToRoot(Vector2, const Camera*, Vector2&, float*) const { return false; }

Rect RectTransform::rect() const { return {}; }
// One rather than zero, because a zero scale means an element squashed flat, whose points have no
// local place.
Vector2 RectTransform::localScale2D() const { return Vector2::one(); }
float RectTransform::localRotationZ() const { return 0.f; }
RectTransform* RectTransform::parentRect() const { return nullptr; }
Canvas* RectTransform::canvas() const { return nullptr; }
// This and RootToLocal both hand the point back, so a round trip keeps it: (3, 4) stays (3, 4).
Vector2 RectTransform::LocalToRoot(Vector2 p) const { return p; }
Vector2 RectTransform::RootToLocal(Vector2 p) const { return p; }
// The point is ignored, so position(), which calls this, gives the same default vector for every
// element.
Vector3 RectTransform::LocalToWorld(Vector2) const { return {}; }
Vector2 RectTransform::LocalToScreen(Vector2, const Camera*) const { return {}; }
// The array keeps whatever the caller had in it.
void RectTransform::GetWorldCorners(Vector3[4]) const {}
// Fits the null from canvas(): without a canvas the point cannot be placed, and localPoint stays
// as it was.
bool RectTransform::ScreenPointToLocalPoint(Vector2, Vector2&, const Camera*) const { return false; }
bool RectTransform::ContainsScreenPoint(Vector2, const Camera*) const { return false; }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return nullptr; }
// The tint is left out, so the state colours a Selectable lays on its graphic do not show in this
// result.
Color Graphic::drawnColor() const { return color; }
bool Graphic::Raycast(Vector2, const Camera*) const { return false; }

float Image::clampedFillAmount() const { return fillAmount; }
bool Image::IsFilledAt(Vector2) const { return true; }

bool Selectable::IsInteractable() const { return interactable; }
Selectable::SelectionState Selectable::currentSelectionState() const { return SelectionState::Normal; }
void Selectable::Awake() {}
void Selectable::OnEnable() {}
void Selectable::OnDisable() {}
void Selectable::LateUpdate() {}
void Selectable::OnPointerDown(PointerEventData&) {}
void Selectable::OnPointerUp(PointerEventData&) {}
void Selectable::ApplyStateTint() {}

void Button::OnPointerClick(PointerEventData&) { Press(); }
// The check sits here and not in OnPointerClick, so that a click and a direct call obey the same
// rule.
void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool value) { isOn = value; }
void Toggle::SetIsOnWithoutNotify(bool value) { isOn = value; }
void Toggle::OnEnable() {}
void Toggle::LateUpdate() {}
void Toggle::OnPointerClick(PointerEventData&) {}
void Toggle::ShowGraphic() {}

// Keeps the engine's address, not a copy, so the engine has to outlive any use of engine_.
EventSystem::EventSystem(Engine& engine) : engine_(&engine) {}
EventSystem* EventSystem::current() { return nullptr; }
EventSystem& EventSystem::Ensure(Engine& engine) { return engine.AddModule<EventSystem>(engine); }
void EventSystem::BeforeUpdate() {}
void EventSystem::Shutdown() {}
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2) const { return {}; }
// Adds nothing and clears nothing: results already in the caller's vector remain, unlike the
// overload above, which returns a new empty one.
void EventSystem::RaycastAll(const PointerEventData&, std::vector<RaycastResult>&) const {}
bool EventSystem::IsPointerOverGameObject(int) const { return false; }
const PointerEventData* EventSystem::GetPointer(int) const { return nullptr; }
// False here and null from the two functions below tell the caller the same thing, that no object
// took the event.
bool EventSystem::Execute(GameObject&, PointerEvent, PointerEventData&) { return false; }
GameObject* EventSystem::ExecuteHierarchy(GameObject&, PointerEvent, PointerEventData&) { return nullptr; }
GameObject* EventSystem::GetEventHandler(GameObject*, PointerEvent) { return nullptr; }

// Both axes read input_, which none of the Joystick handlers below changes.
float Joystick::Horizontal() const { return input_.x; }
float Joystick::Vertical() const { return input_.y; }
void Joystick::Start() {}
void Joystick::OnPointerDown(PointerEventData&) {}
void Joystick::OnDrag(PointerEventData&) {}
void Joystick::OnPointerUp(PointerEventData&) {}
void Joystick::HandleInput(float, Vector2, Vector2, const Camera*) {}
// The same position for every touch, so FloatingJoystick puts its ring in one place wherever the
// finger lands.
Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2) const { return {}; }

// Null, so a caller must test the result before using it.
Camera* Camera::main() { return nullptr; }
Rect Camera::pixelRect() const { return {}; }
// A square view; being non-zero, it can also serve as a divisor.
float Camera::aspect() const { return 1.f; }
Vector3 Camera::WorldToScreenPoint(Vector3) const { return {}; }
Vector3 Camera::ScreenToWorldPoint(Vector3) const { return {}; }
Vector3 Camera::WorldToViewportPoint(Vector3) const { return {}; }
CameraRay Camera::ScreenPointToRay(Vector2) const { return {}; }

void VirtualCamera::OnEnable() {}
// Goes through State(), so both calls give the same value.
CameraState VirtualCamera::UpdateState() { return State(); }
CameraState VirtualCamera::State() const { return {}; }

void CameraBrain::LateUpdate() {}
// Full progress, so code waiting for a blend to end is not held up.
float CameraBrain::blendProgress() const { return 1.f; }
VirtualCamera* CameraBrain::HighestPriority() { return nullptr; }
void CameraBrain::Apply(const CameraState&) {}
CameraState CameraBrain::CurrentState() const { return {}; }

}  // namespace lido
