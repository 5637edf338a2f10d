#include "game/avatar/floating_joystick.h"

#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

namespace {
void ShowRing(const Ref<RectTransform>& ring, bool shown) {
  if (RectTransform* r = ring.get()) r->gameObject().SetActive(shown);
}
}  // namespace

void FloatingJoystick::Start() {
  Joystick::Start();
  ShowRing(background, false);
}

void FloatingJoystick::OnEnable() { GameManager::OnLevelEnd.Subscribe(this, &FloatingJoystick::LevelEnd); }

void FloatingJoystick::OnDisable() {
  GameManager::OnLevelEnd.Unsubscribe(this, &FloatingJoystick::LevelEnd);
  owner_.reset();
}

bool FloatingJoystick::Owns(const PointerEventData& eventData) const { return owner_ == eventData.pointerId; }

void FloatingJoystick::OnPointerDown(PointerEventData& eventData) {
  if (owner_ && !Owns(eventData)) return;  // another finger steers
  owner_ = eventData.pointerId;
  if (RectTransform* ring = background.get())
    ring->anchoredPosition = ScreenPointToAnchoredPosition(eventData.position);
  ShowRing(background, true);
  Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnDrag(PointerEventData& eventData) {
  if (Owns(eventData)) Joystick::OnDrag(eventData);
}

void FloatingJoystick::OnPointerUp(PointerEventData& eventData) {
  if (!Owns(eventData)) return;
  owner_.reset();
  ShowRing(background, false);
  Joystick::OnPointerUp(eventData);
}

void FloatingJoystick::LevelEnd() {
  // A press and a release at the screen's origin, sent to the joystick itself: whatever the
  // finger does, the character stops when the level ends.
  // The finger that steers keeps its claim: when it drags on, it steers again.
  const std::optional<int> steering = owner_;
  owner_.reset();
  PointerEventData release(EventSystem::current());
  EventSystem::Execute(gameObject(), PointerEvent::Down, release);
  EventSystem::Execute(gameObject(), PointerEvent::Up, release);
  owner_ = steering;
}

}  // namespace lido
