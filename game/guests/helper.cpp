/*
 * Runs a loop of choosing a destination, walking there and choosing again. SearchNewTarget weighs
 * the lounger counts against the carried towels, and SwitchState or Pick moves the marker; on
 * arrival the path agent starts WaitShortAfterTargetReached, which begins the next step. Cleaning
 * breaks this loop: the lounger switches the helper to cleaning and ends it through
 * CurrentSeatCleaned, with two timeouts behind it. Update restarts a helper that has hardly moved
 * between two checks.
 */
#include "game/guests/helper.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/guests/helper_ai_path.h"
#include "game/guests/seat.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/core/settings.h"

namespace lido {

namespace {
// Where helpers stand: in front of the machine, and on a 6-unit stretch in front of the table.
constexpr Vector3 kMachineOffset{0.f, 0.f, -1.5f};
constexpr Vector3 kTableOffset{0.f, 0.f, -1.5f};
constexpr float kTableSpread = 3.f;
// Moved less than about 0.71 units since the last check: stuck or idle.
constexpr float kStuckDistanceSq = 0.5f;
constexpr float kWatchdogFactor = 1.5f;
}  // namespace

Helper::Helper() : speedKey(Animator::StringToHash("walkSpeed")), stackKey(Animator::StringToHash("stackAmount")) {}

// For goingToSeat nothing moves here because Pick has already placed the marker. Missing
// references leave the marker in place, but the state still changes.
void Helper::SwitchState(CurrentState next) {
  currentState = next;
  GameObject* marker = target.get();
  switch (next) {
    case CurrentState::cleaning:
      // The marker comes to the helper, so it stays in the lounger's volume instead of walking on.
      if (Wired(marker, *this, "target")) marker->transform().SetPosition(transform().position());
      break;
    case CurrentState::wayToWash:
      if (Wired(marker, *this, "target") && Wired(settings, *this, "settings") &&
          Wired(settings->washingMachine, *settings, "washingMachine")) {
        WashingMachine* machine = WashingMachine::NearestFor(settings->washingMachines(), transform().position());
        if (!machine) machine = settings->washingMachine.get();
        marker->transform().SetPosition(machine->transform().position() + kMachineOffset);
      }
      break;
    case CurrentState::getTowel:
      if (Wired(marker, *this, "target") && Wired(settings, *this, "settings") &&
          Wired(settings->table, *settings, "table")) {
        const float r = Random::Range(-kTableSpread, kTableSpread);
        marker->transform().SetPosition(settings->table->transform().position() + kTableOffset + Vector3{-r, 0.f, 0.f});
      }
      break;
    case CurrentState::goingToSeat: break;
    case CurrentState::searching:
      if (gameObject().activeInHierarchy()) StartRoutine(SearchNewTarget());
      break;
  }
}

void Helper::Awake() {
  stackmanager = GetComponent<Stackmanager>();
  if (!aIPath) aIPath = GetComponent<HelperAIPath>();
}

void Helper::Start() {
  settings = Settings::Instance;
  // A new helper waits where it was hired, not wherever its marker was built.
  if (Wired(target, *this, "target")) target->transform().SetPosition(transform().position());
  SwitchState(CurrentState::searching);
}

void Helper::Update() {
  timer += Time::deltaTime();
  if (Wired(settings, *this, "settings") && timer > settings->helperCleaningTime) {
    timer = 0.f;
    const Vector3 position = transform().position();
    // A shift of (0.5, 0, 0.4) gives 0.41, below 0.5, so the helper is sent to the table, and its
    // arrival there starts a new search.
    if ((lastPos - position).sqrMagnitude() < kStuckDistanceSq) SwitchState(CurrentState::getTowel);
    lastPos = position;
  }
  if (Wired(animator, *this, "animator")) {
    animator->SetFloat(speedKey, Wired(aIPath, *this, "aIPath") ? aIPath->velocity().magnitude() : 0.f);
    animator->SetInteger(stackKey, Wired(stackmanager, *this, "stackmanager") ? stackmanager->stackAmount() : 0);
  }
}

int Helper::maxStack() const { return Wired(settings, *this, "settings") ? settings->helperMaxStack : 0; }

void Helper::Pick(Seat::currentState state, int count) {
  // Range leaves out count itself. The result is used unchecked, so count must be above zero and
  // taken in this same step, before any lounger can change state.
  const Seat* chosen = Seat::NthInState(engine(), state, Random::Range(0, count));
  if (Wired(target, *this, "target")) target->transform().SetPosition(chosen->transform().position());
  SwitchState(CurrentState::goingToSeat);
}

Routine Helper::SearchNewTarget() {
  const int dirty = Seat::CountInState(engine(), Seat::currentState::dirty);
  const int noTowel = Seat::CountInState(engine(), Seat::currentState::cleanNoTowel);
  const int carried = stackmanager ? stackmanager->stackAmount() : 0;
  const int clean = stackmanager ? stackmanager->amountCleanTowels : 0;
  const int soiled = stackmanager ? stackmanager->amountDirtyTowels : 0;

  // Dirty loungers come first while there is room. If no branch fits, say one clean towel in hand
  // and no lounger to serve, the marker stays and Update's check later sends the helper to the
  // table.
  if (dirty > 0 && carried < maxStack()) {
    Pick(Seat::currentState::dirty, dirty);
    co_await WaitForNextFrame{};
  } else if (clean < 1) {
    // Without a clean towel no lounger can be made ready: soiled towels go to the machine first,
    // otherwise the table is next.
    SwitchState(soiled >= 1 ? CurrentState::wayToWash : CurrentState::getTowel);
  } else if (noTowel > 0) {
    Pick(Seat::currentState::cleanNoTowel, noTowel);
    co_await WaitForNextFrame{};
  } else if (soiled >= 1) {
    SwitchState(CurrentState::wayToWash);
    co_await WaitForNextFrame{};
  } else if (dirty > 0) {
    // A stack full of clean towels still takes one dirty towel.
    Pick(Seat::currentState::dirty, dirty);
    co_await WaitForNextFrame{};
  }

  // Told to clean right after the choice: do not stand there for ever if the lounger never
  // reports the end.
  float t = 0.f;
  while (currentState == CurrentState::cleaning) {
    // With a cleaning time of 2 seconds this gives up after 3.
    if (settings && t > kWatchdogFactor * settings->helperCleaningTime) SwitchState(CurrentState::wayToWash);
    t += Time::deltaTime();
    co_await waitFrame;
  }
}

Routine Helper::WaitShortAfterTargetReached() {
  // Waiting for the end of the frame lets a lounger entered in the same frame switch the state to
  // cleaning before it is read.
  co_await waitFrame;
  switch (currentState) {
    case CurrentState::cleaning: StartRoutine(Cleaning()); break;
    case CurrentState::wayToWash: SwitchState(CurrentState::getTowel); break;
    case CurrentState::getTowel:
    case CurrentState::goingToSeat: StartRoutine(SearchNewTarget()); break;
    case CurrentState::searching: SwitchState(CurrentState::searching); break;
  }
}

// The fallback for a lounger that never reports the end of the cleaning.
Routine Helper::Cleaning() {
  co_await WaitForSeconds{settings ? settings->helperCleaningTime : 0.f};
  SwitchState(CurrentState::wayToWash);
}

void Helper::CurrentSeatCleaned() {
  Log::Info("Seat was cleaned...");
  // Stopping comes before the switch, which may start a new search; a leftover Cleaning would
  // later send the helper to the machine.
  StopAllRoutines();
  const bool room = stackmanager && stackmanager->stackAmount() < maxStack();
  const bool clean = stackmanager && stackmanager->amountCleanTowels >= 1;
  // A full stack without a clean towel can neither take a towel nor lay one, so the helper goes to
  // the machine.
  SwitchState(room || clean ? CurrentState::searching : CurrentState::wayToWash);
}

}  // namespace lido
