/*
 * Loads towels from the workers' stacks, runs the wash and sends the load on to the towel table.
 * Everything turns on currentState: loading and the idle start work only while it is free. A full
 * load, the character leaving or the idle time calls ChangeState, which shuts the door and starts
 * WashingProgram. That routine ends by calling ChangeState again, and this hands over the towels,
 * clears the count and opens the door.
 */
#include "game/club/washing_machine.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine_manager.h"
#include "game/core/settings.h"
#include "game/level/layers.h"

namespace lido {
namespace {

void SetWeight(const WashingMachine& machine, const Ref<SkinnedMeshRenderer>& mesh, std::string_view field,
               float weight) {
  if (Wired(mesh, machine, field)) mesh->SetBlendShapeWeight(0, weight);
}

}  // namespace

// Paired with OnDisable, so a settings change refreshes the text only while the machine is
// enabled.
void WashingMachine::OnEnable() { Settings::OnValuesChanged.Subscribe(this, &WashingMachine::SettingsChanged); }

void WashingMachine::OnDisable() { Settings::OnValuesChanged.Unsubscribe(this, &WashingMachine::SettingsChanged); }

void WashingMachine::Start() {
  if (Wired(washingProgress, *this, "washingProgress")) washingProgress->fillAmount = 0.f;
  washingMachineManager = WashingMachineManager::Instance;
  if (Wired(washingMachineManager, *this, "washingMachineManager")) washingMachineManager->CloseUI();
  // Entering the free state also resets the visuals and opens the door; with nothing loaded yet,
  // the table is handed a count of 0.
  ChangeState(CurrentState::free);
  SetText();
}

void WashingMachine::Update() {
  if (currentState != CurrentState::free || currentFillAmount <= 0) return;
  // A last towel at 10 s starts the wash at 13 s; each further towel moves that time on.
  if (Time::time() - _lastTowelTime >= kIdleStart) ChangeState(CurrentState::washing);
}

bool WashingMachine::hasRoom() const {
  return gameObject().activeInHierarchy() && currentState == CurrentState::free && currentFillAmount < capacity;
}

WashingMachine* WashingMachine::NearestFor(const std::vector<WashingMachine*>& machines, const Vector3& from) {
  WashingMachine* withRoom = nullptr;
  WashingMachine* standing = nullptr;
  float roomDistance = 0.f, standingDistance = 0.f;
  for (WashingMachine* m : machines) {
    if (!m || !m->gameObject().activeInHierarchy()) continue;
    // Squared distances sort the same way as real ones. A full machine 2 away (4) loses to one
    // with room 5 away (25), because the two candidates are kept apart. On a tie the earlier entry
    // in the list stays.
    const float d = (m->transform().position() - from).sqrMagnitude();
    if (!standing || d < standingDistance) {
      standing = m;
      standingDistance = d;
    }
    if (m->hasRoom() && (!withRoom || d < roomDistance)) {
      withRoom = m;
      roomDistance = d;
    }
  }
  return withRoom ? withRoom : standing;
}

void WashingMachine::ChangeState(CurrentState nextState) {
  if (nextState == CurrentState::washing) {
    // Set before the routines start, so no towel is accepted from here on. A wash already running
    // is not checked for, and a second call would start a second WashingProgram; the callers in
    // this file test the state first.
    currentState = CurrentState::washing;
    SetActiveWired(fillImageParent, true, *this, "fillImageParent");
    currentDoorTarget = 0.f;
    StartRoutine(DoorMovement());
    StartRoutine(WashingProgram());
    return;
  }
  currentState = CurrentState::free;
  SetActiveWired(fillImageParent, false, *this, "fillImageParent");
  if (Wired(towelsTable, *this, "towelsTable")) {
    const Vector3 from =
        Wired(doorTransform, *this, "doorTransform") ? doorTransform->transform().position() : transform().position();
    // Has to run before the count is cleared below, since the count says how many towels to send.
    towelsTable->PutTowelOnTable(from, currentFillAmount);
  }
  currentFillAmount = 0;
  SetWeight(*this, blendShapes, "blendShapes", 0.f);
  SetWeight(*this, otherBlendShape, "otherBlendShape", 0.f);
  if (Wired(blendShapes, *this, "blendShapes"))
    blendShapes->transform().localRotation = Quaternion::Euler({0.f, 0.f, 0.f});
  if (Wired(washingProgress, *this, "washingProgress")) washingProgress->fillAmount = 0.f;
  SetText();
  // The target must be set before the routine starts, because DoorMovement ends at once when the
  // door is already within 1 degree of it. A movement still running follows the new target too, as
  // it reads the field every frame.
  currentDoorTarget = doorTargetRotation.y;
  StartRoutine(DoorMovement());
}

void WashingMachine::SetText() {
  if (Wired(capacityText, *this, "capacityText"))
    capacityText->text = std::to_string(currentFillAmount) + "/" + std::to_string(capacity);
}

void WashingMachine::SettingsChanged() { SetText(); }

Routine WashingMachine::DoorMovement() {
  if (!Wired(doorTransform, *this, "doorTransform")) co_return;
  float y = doorTransform->transform().localEulerAngles().y;
  float dt = std::abs(y - currentDoorTarget);
  while (dt > 1.f) {
    // Each frame covers a share of what is left. At 60 frames a second that is a sixth, so closing
    // from 150 goes to 125, then about 104, and stops within 1 degree after some 28 frames.
    y = Mathf::Lerp(y, currentDoorTarget, Time::deltaTime() * 10.f);
    if (doorTransform) doorTransform->transform().SetLocalEulerAngles({0.f, y, 90.f});
    co_await waitFrame;
    dt = std::abs(y - currentDoorTarget);
  }
}

Routine WashingMachine::WashingProgram() {
  // About the time the door takes to close; the ring and the shaking start after it, so a wash of
  // 5 s holds the machine for about 5.5 s.
  co_await WaitForSeconds{0.5f};
  float timer = 0.f;
  while (timer < washingTime) {
    // A triangle wave between 0 and 100 with a period of 0.2 s: the drum shakes (it keeps
    // still for a player who asked for a still screen; the ring still shows the wash).
    const float w = engine().reducedMotion ? 0.f : Mathf::PingPong(Time::time() * 1000.f, 100.f);
    SetWeight(*this, otherBlendShape, "otherBlendShape", w);
    SetWeight(*this, blendShapes, "blendShapes", w);
    if (Wired(washingProgress, *this, "washingProgress")) washingProgress->fillAmount = timer / washingTime;
    timer += Time::deltaTime();
    co_await waitFrame;
  }
  // Delivers the load as well as freeing the machine, so the towels leave only after the full
  // washing time.
  ChangeState(CurrentState::free);
}

void WashingMachine::OnTriggerEnter(Collider& other) {
  // The character is served by the stay checks alone.
  if (other.gameObject().CompareTag(Tags::Player)) return;
  LoadCheck(other);
}

void WashingMachine::OnTriggerStay(Collider& other) { LoadCheck(other); }

void WashingMachine::LoadCheck(Collider& other) {
  GameObject& object = other.gameObject();
  if (!workerLayer.Contains(object.layer) || currentState != CurrentState::free) return;
  Stackmanager* stack = object.GetComponent<Stackmanager>();
  if (!stack) return;
  // The timer belongs to the machine, so several workers standing at it share one attempt per 0.1
  // s.
  if (!(Time::time() - _stackCheckTimer > 0.1f)) return;
  // A full load starts on the attempt after the last towel: with a capacity of 3, three attempts
  // load and the fourth starts the wash. If nobody stays for that one, the exit or idle start
  // takes over.
  if (currentFillAmount >= capacity) {
    ChangeState(CurrentState::washing);
    return;
  }
  _stackCheckTimer = Time::time();
  const Vector3 inside = Wired(towelsTargetInside, *this, "towelsTargetInside")
                             ? towelsTargetInside->transform().position()
                             : transform().position();
  // The count and the idle clock move only when the stack reports a towel handed over; a failed
  // attempt still uses up the 0.1 s set above.
  if (stack->StackDown(inside, false, 1)) {
    currentFillAmount += 1;
    _lastTowelTime = Time::time();
    SetText();
  }
}

void WashingMachine::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  // An empty machine stays free when the character leaves, and a running wash is not started
  // again.
  if (currentFillAmount > 0 && currentState != CurrentState::washing) ChangeState(CurrentState::washing);
}

}  // namespace lido
