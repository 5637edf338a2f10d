/*
 * Runs a guest's visit as a state machine whose steps are routines spread over frames. Enabling
 * the guest starts a search, which moves the destination marker to a free lounger or a wander
 * point; mCurrentState then decides whether an arrival means searching again, nothing, or the end
 * of the visit. OccupySeat starts two routines side by side: MoveToPosition slides the guest onto
 * the lounger, while StayOnSeat times the stay, pays and calls LeaveSeat. LeavePlace finally sends
 * the guest to the exit, where the next arrival deactivates it.
 */
#include "game/guests/client.h"

#include <cmath>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/nav/destination_setter.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/core/settings.h"
#include "game/guests/client_ai_movement.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"

namespace lido {

namespace {
// How near the sit-down point, and how close to its heading, a sliding guest lies down.
constexpr float kOnLoungerDistance = 0.25f;
constexpr float kOnLoungerAngle = 15.f;
}  // namespace

Client::Client() : chillHash(Animator::StringToHash("chill")) {}

void Client::Awake() {
  // The marker has to exist before destinationSetter is given its transform below.
  if (!targetTransform) targetTransform = &GameObject::Create(gameObject().name + " target");
  if (!destinationSetter) destinationSetter = GetComponent<DestinationSetter>();
  if (Wired(destinationSetter, *this, "destinationSetter")) destinationSetter->target = &targetTransform->transform();
  if (!clientAIMovement) clientAIMovement = GetComponent<ClientAIMovement>();
}

void Client::OnEnable() {
  activationTime = Time::time();
  StartRoutine(Enabled());
}

void Client::Start() { settings = Settings::Instance; }

void Client::SetStopped(bool stopped) {
  if (Wired(clientAIMovement, *this, "clientAIMovement")) clientAIMovement->isStopped = stopped;
}

void Client::SetChill(bool chill) {
  if (Wired(animator, *this, "animator")) animator->SetBool(chillHash, chill);
}

void Client::SetDestination(Vector3 position) {
  if (targetTransform) targetTransform->transform().SetPosition(position);
}

Routine Client::Enabled() {
  co_await waitFrame;
  SetStopped(false);
  mWasChilling = false;
  // mTarget is not reset with these, so the new visit heads for the last lounger again if that is
  // still free.
  searchCounter = 0;
  SwitchState(CurrentState::Searching);
}

void Client::SwitchState(CurrentState state) {
  switch (state) {
    case CurrentState::Searching:
      // Set before SearchTarget, which may end in GoHome and set Leaving; the other order would
      // overwrite that.
      mCurrentState = CurrentState::Searching;
      SetStopped(false);
      SetChill(false);
      SearchTarget();
      break;
    case CurrentState::Chilling:
      mWasChilling = true;
      SetStopped(true);
      mCurrentState = CurrentState::Chilling;
      // Still true from the previous visit's departure; left so, LieDown would refuse throughout
      // this one.
      gettingUp_ = false;
      // The guest lies down once the slide has brought it onto the lounger (MoveToPosition):
      // lying down beside it, turned the way it came, would look wrong.
      moveToPositionRoutine = StartRoutine(MoveToPosition());
      break;
    // mCurrentState is not changed here: LeavePlace sets Leaving as its last step.
    case CurrentState::Leaving: StartRoutine(LeavePlace()); break;
  }
}

void Client::SearchTarget() {
  const bool keepTarget =
      mTarget && mTarget->mCurrentState == Seat::currentState::available && mTarget->gameObject().activeInHierarchy();
  if (!keepTarget) {
    const int available = Seat::CountInState(engine(), Seat::currentState::available);
    if (available == 0) {
      // The first failed search sends the guest wandering, a later one sends it home. WaitForSeat
      // raises the counter before it searches, so a guest that walked to a lounger and found it
      // taken goes home at once if no other is free.
      if (searchCounter == 0) {
        searchCounter = 1;
        NoTarget();
      } else {
        GoHome();
      }
      return;
    }
    mTarget = Seat::NthInState(engine(), Seat::currentState::available, Random::Range(0, available));
  }
  if (Wired(mTarget->sitDownPosition, *mTarget, "sitDownPosition"))
    SetDestination(mTarget->sitDownPosition->transform().position());
}

void Client::NoTarget() {
  ClientManager* manager = ClientManager::Instance.get();
  if (!manager || manager->noSeatsTargets.empty()) {
    // Without wander points there is nowhere to wait: the guest gives up at once.
    Log::Info("No wander points for guests");
    GoHome();
    return;
  }
  const auto& targets = manager->noSeatsTargets;
  const int n = static_cast<int>(targets.size());
  // Picks a random spot on the line between a point and the next one, the last being joined to the
  // first. With x of 2 and 6 and r = 0.25 the guest goes to x = 3. A single point is its own
  // neighbour, and the guest keeps its own height.
  const int a = Random::Range(0, n);
  const Vector3 p = targets[a] ? targets[a]->transform().position() : Vector3{};
  const Vector3 q = targets[(a + 1) % n] ? targets[(a + 1) % n]->transform().position() : Vector3{};
  const float r = Random::Range(0.f, 1.f);
  const Vector3 w = p + (q - p) * r;
  SetDestination({w.x, transform().position().y, w.z});
}

void Client::GoHome() {
  ClientManager* manager = ClientManager::Instance.get();
  if (manager && manager->goHomePosition) SetDestination(manager->goHomePosition->transform().position());
  // Set at once, as the guest is already up and walking; the next arrival ends the visit.
  mCurrentState = CurrentState::Leaving;
}

void Client::ReachedEndOfPath() {
  // An arrival reported right after activation comes from the previous visit's path: the
  // search is treated as failed and the guest wanders.
  if (Time::time() - activationTime < 1.f) {
    NoTarget();
    return;
  }
  StartRoutine(WaitForReachedEnd());
}

Routine Client::WaitForReachedEnd() {
  // The state is read one frame after the arrival, so an OccupySeat made in the same frame already
  // shows as Chilling and starts no new search.
  co_await waitFrame;
  if (mCurrentState == CurrentState::Leaving) {
    searchCounter = 0;
    // The slide counts frames, not the length of the stay, so it may still be pulling the guest
    // towards the lounger.
    if (moveToPositionRoutine.IsRunning()) StopRoutine(moveToPositionRoutine);
    co_await waitFrame;
    gameObject().SetActive(false);
    co_return;
  }
  if (mCurrentState != CurrentState::Chilling) StartRoutine(WaitForSeat());
}

Routine Client::WaitForSeat() {
  searchCounter += 1;
  SearchTarget();
  co_return;
}

void Client::OccupySeat(Seat& seat) {
  // Set before the routines start, since both read it.
  currentSeat = &seat;
  SwitchState(CurrentState::Chilling);
  StartRoutine(StayOnSeat());
}

Routine Client::StayOnSeat() {
  if (!settings) settings = Settings::Instance;
  if (!Wired(settings, *this, "settings")) co_return;
  float timer = 0.f;
  const float t = Random::Range(settings->minClientTime, settings->maxClientTime);
  // The stay counts from occupying, not from lying down. When t is 0 the body never runs, so timer
  // / t does not divide by zero.
  while (timer < t) {
    if (currentSeat && currentSeat->clientTimerImage) currentSeat->clientTimerImage->fillAmount = timer / t;
    timer += Time::deltaTime();
    co_await waitFrame;
  }
  const int m = Random::Range(settings->minClientMoney, settings->maxClientMoney);
  const int extra = currentSeat ? currentSeat->extraPayAmount : 0;
  // A money stack worth nothing would split the payment into endless pieces; pay nothing.
  const int pieces = settings->moneyStackCollectAmount > 0 ? (m + extra) / settings->moneyStackCollectAmount : 0;
  if (currentSeat) currentSeat->PaySeat();
  co_await waitFrame;
  // One piece a frame, placed relative to the guest, which therefore gets up only after the last
  // one.
  for (int i = 0; i < pieces; ++i) {
    if (currentSeat) currentSeat->SetMoneyOnPosition(transform().position() + Vector3{0.f, 1.f, 1.f});
    co_await waitFrame;
  }
  LeaveSeat();
}

Routine Client::MoveToPosition() {
  bool lying = false;
  for (int i = 0; i < 120; ++i) {
    if (currentSeat && Wired(currentSeat->sitDownPosition, *currentSeat, "sitDownPosition")) {
      // A share of the remaining way, so the slide slows as it nears: at 60 frames a second each
      // step covers a thirtieth, and 120 steps leave about 2% of the distance.
      const float step = 2.f * Time::deltaTime();
      const Vector3 seatPosition = currentSeat->sitDownPosition->transform().position();
      transform().SetPosition(Vector3::Lerp(transform().position(), seatPosition, step));
      // Taken numerically, as the angle reads: no wrap-around to the short way.
      const float yaw = Mathf::Lerp(transform().localEulerAngles().y, 180.f, step);
      transform().SetLocalEulerAngles({0.f, yaw, 0.f});
      const Vector3 off = seatPosition - transform().position();
      // Height is ignored and squares are compared: offsets of 0.2 and 0.1 give 0.05, under
      // 0.0625, so the guest is near enough once its yaw lies between 165 and 195.
      const bool onIt = off.x * off.x + off.z * off.z < kOnLoungerDistance * kOnLoungerDistance &&
                        std::abs(yaw - 180.f) < kOnLoungerAngle;
      if (!lying && onIt) lying = LieDown();
    }
    co_await waitFrame;
  }
  // A guest that never came near enough lies down where the slide ended.
  if (!lying) LieDown();
}

// Lies down on the lounger; a guest that got up meanwhile stays standing.
bool Client::LieDown() {
  if (mCurrentState != CurrentState::Chilling || gettingUp_) return false;
  SetChill(true);
  return true;
}

void Client::LeaveSeat() {
  StartRoutine(LeavePlace());
  // currentSeat stays set afterwards, because LeavePlace reads its sit-down point over the
  // following frames.
  if (currentSeat) currentSeat->LeaveSeat();
}

Routine Client::LeavePlace() {
  SetStopped(true);
  SetChill(false);
  gettingUp_ = true;
  co_await WaitForSeconds{0.5f};
  if (currentSeat && currentSeat->sitDownPosition) {
    float s = 0.f;
    while (s < 0.5f) {
      s += Time::deltaTime();
      const Vector3 behind = currentSeat->sitDownPosition->transform().position() + Vector3{0.f, 0.f, -2.f};
      // Each frame covers a deltaTime share of what remains, so in half a second the guest backs
      // off only about 40% of the way to that point.
      transform().SetPosition(Vector3::Lerp(transform().position(), behind, Time::deltaTime()));
      co_await waitFrame;
    }
  }
  ClientManager* manager = ClientManager::Instance.get();
  // The marker moves while the guest is still stopped, and a frame passes before it is released,
  // so it does not set off for the old destination.
  if (manager && manager->goHomePosition) SetDestination(manager->goHomePosition->transform().position());
  co_await waitFrame;
  SetStopped(false);
  // Set last: until then an arrival finds Chilling and is ignored, whereas Leaving would
  // deactivate the guest beside the lounger.
  mCurrentState = CurrentState::Leaving;
}

}  // namespace lido
