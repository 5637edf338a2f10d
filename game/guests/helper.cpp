#include "game/guests/helper.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/core/settings.h"

namespace lido {

namespace {
// Where helpers stand: in front of the machine, and on a 6-unit stretch in front of the table.
constexpr Vector3 kMachineOffset{0.f, 0.f, -1.5f};
constexpr Vector3 kTableOffset{0.f, 0.f, -1.5f};
constexpr float kTableSpread = 3.f;
}  // namespace

Helper::Helper()
    : speedKey(Animator::StringToHash("walkSpeed")), stackKey(Animator::StringToHash("stackAmount")) {}

void Helper::SwitchState(CurrentState next) {
  currentState = next;
  GameObject* marker = target.get();
  switch (next) {
    case CurrentState::cleaning:
      if (marker) marker->transform().SetPosition(transform().position());
      break;
    case CurrentState::wayToWash:
      if (marker && settings && settings->washingMachine) {
        marker->transform().SetPosition(settings->washingMachine->transform().position() + kMachineOffset);
      }
      break;
    case CurrentState::getTowel:
      if (marker && settings && settings->table) {
        const float r = Random::Range(-kTableSpread, kTableSpread);
        marker->transform().SetPosition(settings->table->transform().position() + kTableOffset +
                                        Vector3{-r, 0.f, 0.f});
      }
      break;
    case CurrentState::goingToSeat:
      break;
    case CurrentState::searching:
      StartRoutine(SearchNewTarget());
      break;
  }
}

// The decisions need the towel stack and the path agent; they follow with them.
void Helper::CurrentSeatCleaned() {}
Routine Helper::SearchNewTarget() { co_return; }
Routine Helper::Cleaning() { co_return; }
Routine Helper::WaitShortAfterTargetReached() { co_return; }
void Helper::Awake() {}
void Helper::Start() {}
void Helper::Update() {}

}  // namespace lido
