/*
 * Drives a lounger through its states and sets what it shows in each. A guest entering the trigger
 * volume takes it when available, and LeaveSeat makes it dirty; a worker entering then takes the
 * dirty towel, cleans while it stays and, from cleanNoTowel, lays a clean one. ChangeState is the
 * one place here that switches the state, together with the icons, towels and parasol. The money
 * part shares its pieces with a pool, so a piece's stacks are handed over before the pool reuses
 * it.
 */
#include "game/guests/seat.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/particle_effect.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/money_piece.h"
#include "game/core/settings.h"
#include "game/guests/client.h"
#include "game/guests/helper.h"
#include "game/level/layers.h"
#include "game/util/particle_pool.h"

namespace lido {

void Seat::Awake() {
  if (Wired(timerUI, *this, "timerUI") && timerUI->transform().childCount() > 0) {
    cleaningIcon = &timerUI->transform().GetChild(0).gameObject();
  }
  activeMoney.clear();
}

// Whatever state it held before, an enabled lounger starts again without a towel.
void Seat::OnEnable() { ChangeState(currentState::cleanNoTowel); }

void Seat::Start() {
  settings = Settings::Instance;
  // Room for every piece of the money pool, so that the list does not grow during play: a piece
  // the pool hands out again leaves the list of the lounger it lay at.
  if (ParticlePool::Instance) activeMoney.reserve(ParticlePool::Instance->moneyPieces().size());
  if (Wired(clientTimerImage, *this, "clientTimerImage")) clientTimerImage->fillAmount = 0.f;
}

int Seat::CountInState(const Engine& engine, currentState state) {
  int count = 0;
  engine.ForEachObjectOfType<Seat>([&](const Seat& seat) {
    if (seat.mCurrentState == state) ++count;
    return true;
  });
  return count;
}

Seat* Seat::NthInState(const Engine& engine, currentState state, int n) {
  Seat* found = nullptr;
  engine.ForEachObjectOfType<Seat>([&](Seat& seat) {
    // n counts from zero: with n = 2 the first two matches are passed over and the third is
    // returned. If there are too few matches the result is null.
    if (seat.mCurrentState != state || n-- > 0) return true;
    found = &seat;
    return false;
  });
  return found;
}

void Seat::ChangeState(currentState newState) {
  SetActiveWired(cleaningIcon, false, *this, "cleaningIcon");
  mCurrentState = newState;
  switch (newState) {
    case currentState::cleanNoTowel:
      SetActiveWired(warningImage, true, *this, "warningImage");
      StartParasol(false);
      SetActiveWired(timerUI, false, *this, "timerUI");
      SetActiveWired(cleanTowel, false, *this, "cleanTowel");
      SetActiveWired(dirtyTowel, false, *this, "dirtyTowel");
      StopCleaningEffect();
      break;
    case currentState::available:
      SetActiveWired(warningImage, false, *this, "warningImage");
      StartParasol(true);
      SetActiveWired(timerUI, false, *this, "timerUI");
      SetActiveWired(cleanTowel, true, *this, "cleanTowel");
      SetActiveWired(dirtyTowel, false, *this, "dirtyTowel");
      break;
    // Towels, parasol and timer keep what the previous state showed.
    case currentState::reserved: break;
    case currentState::dirty:
      SetActiveWired(warningImage, true, *this, "warningImage");
      StartParasol(false);
      SetActiveWired(timerUI, false, *this, "timerUI");
      SetActiveWired(cleanTowel, false, *this, "cleanTowel");
      SetActiveWired(dirtyTowel, true, *this, "dirtyTowel");
      cleaningTimer = 0.f;
      StopCleaningEffect();
      break;
    case currentState::cleaning:
      SetActiveWired(warningImage, false, *this, "warningImage");
      StartParasol(false);
      SetActiveWired(timerUI, true, *this, "timerUI");
      SetActiveWired(cleanTowel, false, *this, "cleanTowel");
      SetActiveWired(dirtyTowel, false, *this, "dirtyTowel");
      SetActiveWired(cleaningIcon, true, *this, "cleaningIcon");
      // Progress is measured from this moment, so a cleaning that was broken off starts again from
      // zero.
      cleaningStartTime = Time::time();
      if (ParticlePool::Instance) cleaningPs = ParticlePool::Instance->CleanParticle(transform().position());
      break;
    case currentState::occupied:
      SetActiveWired(warningImage, false, *this, "warningImage");
      StartParasol(true);
      SetActiveWired(timerUI, true, *this, "timerUI");
      SetActiveWired(cleanTowel, true, *this, "cleanTowel");
      SetActiveWired(dirtyTowel, false, *this, "dirtyTowel");
      break;
  }
}

void Seat::StartParasol(bool open) {
  // A seat switched while its object is inactive (a restore before unlocking) cannot run a
  // routine; the parasol then simply takes its final shape.
  if (!isActiveAndEnabled()) {
    if (Wired(parasol, *this, "parasol")) parasol->SetBlendShapeWeight(0, open ? 0.f : 100.f);
    return;
  }
  StartRoutine(OpenParasol(open));
}

void Seat::StopCleaningEffect() {
  if (cleaningPs) cleaningPs->Stop();
  cleaningPs = nullptr;
}

Routine Seat::OpenParasol(bool open) {
  if (!Wired(parasol, *this, "parasol")) co_return;
  const float target = open ? 0.f : 100.f;
  float weight = parasol->GetBlendShapeWeight(0);
  while (std::abs(weight - target) > 1.f) {
    // Each frame covers a share of the remaining way: at 0.02 seconds a frame, 100 goes to 80,
    // then 64. The steps keep shrinking, so the loop stops within 1 of the target and the last
    // line sets it exactly.
    weight = Mathf::Lerp(weight, target, 10.f * Time::deltaTime());
    if (parasol) parasol->SetBlendShapeWeight(0, weight);
    co_await waitFrame;
  }
  if (parasol) parasol->SetBlendShapeWeight(0, target);
}

void Seat::OnTriggerEnter(Collider& other) {
  if (!gameObject().activeInHierarchy()) return;
  GameObject& object = other.gameObject();
  Client* client = clientLayer.Contains(object.layer) ? object.GetComponent<Client>() : nullptr;
  if (client) {
    // A guest who reaches a lounger that is not available looks for another, unless already
    // leaving.
    if (mCurrentState == currentState::available) {
      OccupySeat(*client);
    } else if (client->mCurrentState != Client::CurrentState::Leaving) {
      client->SearchTarget();
    }
    return;
  }
  if (!workerLayer.Contains(object.layer) || mCurrentState != currentState::dirty) return;
  _stackCheckTimer = Time::time();
  currentWorker = object.GetComponent<Stackmanager>();
  if (!currentWorker) return;
  // The stack must accept the dirty towel first; if it refuses, the lounger stays dirty and no
  // cleaning begins.
  if (!currentWorker->StackUp(
          Wired(dirtyTowel, *this, "dirtyTowel") ? dirtyTowel->transform().position() : transform().position(), false,
          1)) {
    return;
  }
  if (currentWorker->isHelper && currentWorker->helper)
    currentWorker->helper->SwitchState(Helper::CurrentState::cleaning);
  ChangeState(currentState::cleaning);
}

void Seat::OccupySeat(Client& c) {
  // A guest who has chilled and is no longer searching, such as one crossing on the way out,
  // leaves the lounger available.
  if (c.mCurrentState != Client::CurrentState::Searching && c.mWasChilling) return;
  // Marked occupied before the guest is told, so that no other guest finds it available meanwhile.
  ChangeState(currentState::occupied);
  c.OccupySeat(*this);
}

void Seat::OnTriggerStay(Collider& other) {
  if (!gameObject().activeInHierarchy()) {
    Log::Info("DISABLED");
    return;
  }
  GameObject& object = other.gameObject();
  if (!workerLayer.Contains(object.layer)) return;
  if (mCurrentState == currentState::cleanNoTowel) {
    Stackmanager* stack = object.GetComponent<Stackmanager>();
    // Tries are more than 0.2 seconds apart, and the timer restarts even when the stack gives no
    // towel.
    if (!stack || !(Time::time() - _stackCheckTimer > 0.2f)) return;
    _stackCheckTimer = Time::time();
    const Vector3 to =
        Wired(cleanTowel, *this, "cleanTowel") ? cleanTowel->transform().position() : transform().position();
    if (stack->StackDown(to, true, 1)) ChangeState(currentState::available);
    return;
  }
  if (mCurrentState == currentState::cleaning) CleanSeat(object.CompareTag(Tags::Player));
}

void Seat::CleanSeat(bool isPlayer) {
  if (!settings) settings = Settings::Instance;
  if (!Wired(settings, *this, "settings")) return;
  const float duration = isPlayer ? settings->cleaningTime : settings->helperCleaningTime;
  // Elapsed time comes from the clock, not from a sum per call, so two workers in the volume do
  // not clean faster. At 0.5 of 2 seconds the ring shows 0.25.
  cleaningTimer = Time::time() - cleaningStartTime;
  // A zero cleaning time (fully upgraded) must not paint the ring with a division by zero.
  if (Wired(clientTimerImage, *this, "clientTimerImage"))
    clientTimerImage->fillAmount = duration > 0.f ? cleaningTimer / duration : 1.f;
  if (!(cleaningTimer > duration)) return;
  // When the player's presence finishes the job, a helper is not told here and moves on by its own
  // timeouts.
  if (!isPlayer && currentWorker && currentWorker->isHelper && currentWorker->helper) {
    currentWorker->helper->CurrentSeatCleaned();
  }
  ChangeState(currentState::cleanNoTowel);
}

void Seat::OnTriggerExit(Collider& other) {
  if (!gameObject().activeInHierarchy()) {
    Log::Info("DISABLED");
    return;
  }
  GameObject& object = other.gameObject();
  if (!workerLayer.Contains(object.layer) || mCurrentState != currentState::cleaning || !currentWorker) return;
  // Leaving matters just for the worker that took the dirty towel; others may come and go.
  if (object.GetComponent<Stackmanager>() != currentWorker.get()) return;
  // The worker walked off before the seat was clean: it takes the dirty towel back with it.
  currentWorker->StackDown(
      Wired(dirtyTowel, *this, "dirtyTowel") ? dirtyTowel->transform().position() : transform().position(), false, 1);
  ChangeState(currentState::dirty);
}

void Seat::LeaveSeat() {
  if (Wired(clientTimerImage, *this, "clientTimerImage")) clientTimerImage->fillAmount = 0.f;
  cleaningTimer = 0.f;
  ChangeState(currentState::dirty);
}

void Seat::PaySeat() {
  // Picked-up pieces are inactive; dropping them keeps the list length, which picks the next spot,
  // in step with what still lies here.
  std::erase_if(activeMoney, [](const Ref<GameObject>& piece) { return !piece || !piece->activeSelf(); });
}

void Seat::SetMoneyOnPosition(Vector3 from) {
  if (moneyPositions.empty()) {
    Log::Info("Seat " + gameObject().name + " has no money positions");
    return;
  }
  ParticlePool* pool = ParticlePool::Instance.get();
  if (!pool) return;
  // The pool hands out its pieces in turn, even one that still lies uncollected somewhere.
  if (GameObject* next = pool->nextMoneyPiece()) {
    MoneyPiece* money = next->GetComponent<MoneyPiece>();
    // The old lounger must let go before ThrowMoney reuses the piece, because its stacks are
    // overwritten below. If that lounger is this one, stacks left in keptStacks go straight to the
    // new throw.
    if (money && money->lounger) money->lounger->LetGoOf(*money);
  }
  // Spots are used in turn: with 4 spots and 6 listed pieces the index is 2.
  const Ref<GameObject>& spot = moneyPositions[activeMoney.size() % moneyPositions.size()];
  const Vector3 to = spot ? spot->transform().position() : transform().position();
  GameObject* piece = pool->ThrowMoney(from, to);
  if (!piece) return;
  if (MoneyPiece* money = piece->GetComponent<MoneyPiece>()) {
    // Two kept stacks give this piece 3, and the counter returns to zero.
    money->stacks = 1 + std::exchange(keptStacks, 0);
    money->lounger = this;
  }
  activeMoney.push_back(piece);
}

void Seat::LetGoOf(MoneyPiece& money) {
  GameObject* piece = &money.gameObject();
  // Removed before the search below, so the piece cannot be chosen to carry its own stacks.
  std::erase_if(activeMoney, [piece](const Ref<GameObject>& listed) { return listed.get() == piece; });
  money.lounger = nullptr;
  // A piece picked up has given its stacks already.
  const int stacks = std::exchange(money.stacks, 0);
  if (stacks <= 0 || !piece->activeSelf()) return;
  // New pieces are appended, so walking backwards meets the newest first; 3 stacks passed to one
  // holding 1 make 4.
  for (auto it = activeMoney.rbegin(); it != activeMoney.rend(); ++it) {
    if (!*it || !(*it)->activeSelf()) continue;
    if (MoneyPiece* carrier = (*it)->GetComponent<MoneyPiece>()) {
      carrier->stacks += stacks;
      return;
    }
  }
  keptStacks += stacks;
}

}  // namespace lido
