/*
 * Runs the guided first play as a step machine: each frame Update checks the goal of the current
 * step, and when it is met the step's function sets up the next one, with seats on offer, shop
 * entries or a new camera target. Timed parts run beside it as routines: the guide camera's visit,
 * the delayed seat offers and the zoom-out, which disables the component when it ends.
 * FinishTutorial holds the shared ending. A saved game enters through SetTutorialStep, which
 * replays the effects of earlier steps instead of waiting for their goals.
 */
#include "game/progression/tutorial.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"
#include "game/progression/upgrade_stand.h"

namespace lido {

namespace {
constexpr float kTutorialStay = 5.f;
constexpr float kGuideTime = 1.5f;
constexpr float kNewSeatDelay = 1.f;
constexpr float kHelperDelay = 3.f;
constexpr float kZoomOvershoot = 1.05f;
constexpr float kZoomRate = 0.5f;
constexpr int kEnoughMoney = 30;
constexpr int kFewTowels = 3;
// Used as an exclusive bound: the replay runs MakeStep for 0 to 5 at most.
constexpr int kLastReplayedStep = 6;

bool Washing(const WashingMachine* m) { return m && m->currentState == WashingMachine::CurrentState::washing; }
bool Free(const WashingMachine* m) { return m && m->currentState == WashingMachine::CurrentState::free; }
}  // namespace

// Resets the step, the watched seat and the stand, so SetTutorialStep has to come after it or the
// restored state would be overwritten.
void Tutorial::Start() {
  HideArrow();
  if (Wired(guideCamera, *this, "guideCamera")) guideCamera->gameObject().SetActive(false);
  currentTutorialStep = 0;
  currentWaitingSeat = firstSeat;
  if (Wired(upgradeStand, *this, "upgradeStand")) upgradeStand->gameObject().SetActive(false);
  if (Wired(firstZoneCollider, *this, "firstZoneCollider")) firstZoneCollider->SetEnabled(false);
  if (ClientManager::Instance) ClientManager::Instance->maxRandomExtraClients = 0;
  SetFieldOfView(minFOV);
  // Every guest stays exactly 5 seconds while the tutorial runs.
  SetClientTime(kTutorialStay, kTutorialStay);
}

void Tutorial::Update() {
  if (currentTutorialStep == 0) {
    if (Wired(unlockTable, *this, "unlockTable") && unlockTable->unlocked()) StepTableBought();
    return;
  }
  switch (currentTutorialStep) {
    case 1: StepSeatUsed(); break;
    case 2: StepSeatCleaned(); break;
    case 3: StepWashed(); break;
    case 4: StepSecondSeatBought(); break;
    case 5: StepShopProgress(); break;
    case 6: StepMoreSeatsBought(); break;
    case 7:
      if (TagUnlocked(4)) FinishTutorial();
      break;
    default: break;
  }
}

// Hands the step reached over to the player when the tutorial goes off.
void Tutorial::OnDisable() {
  if (Wired(player, *this, "player")) player->tutorialStep = currentTutorialStep;
}

void Tutorial::StepTableBought() {
  currentTutorialStep = 1;
  // The score reported is the step just finished, one below the new current step; the later steps
  // do the same.
  Report(0, "TutorialStep:0");
  OfferNextSeat();
  if (UnlockableObject* tag = Tag(0)) SetCameraTarget(tag->transform());
  HideFirstZonePrice();
  SpawnOneClient();
  if (ClientManager::Instance) ClientManager::Instance->maxStressClients = 1;
}

void Tutorial::StepSeatUsed() {
  if (!currentWaitingSeat || currentWaitingSeat->mCurrentState != Seat::currentState::dirty) return;
  currentTutorialStep = 2;
  Report(1, "TutorialStep:1");
}

void Tutorial::StepSeatCleaned() {
  if (!currentWaitingSeat) return;
  const Seat::currentState s = currentWaitingSeat->mCurrentState;
  // A seat that already has its towel counts too, so laying one quickly cannot leave the tutorial
  // waiting for the bare state.
  if (s != Seat::currentState::cleanNoTowel && s != Seat::currentState::available) return;
  if (Wired(washingMachine, *this, "washingMachine")) SetCameraTarget(washingMachine->transform());
  currentTutorialStep = 3;
  Report(2, "TutorialStep:2");
}

// Clean towels count only once the machine has been seen washing: the player learns the round.
void Tutorial::StepWashed() {
  if (!Wired(washingMachine, *this, "washingMachine")) return;
  if (Washing(washingMachine.get())) {
    // Stays set once the machine has been seen washing, so the checks below still run after it has
    // stopped.
    waitForWash = true;
  } else if (!waitForWash) {
    return;
  }
  if (Free(washingMachine.get())) PlaceArrowOverTable();
  if (!Wired(stackmanager, *this, "stackmanager") || stackmanager->amountCleanTowels < 1) return;
  HideArrow();
  currentTutorialStep = 4;
  Report(3, "TutorialStep:3");
  OfferNextSeat();
  if (UnlockableObject* tag = Tag(1)) SetCameraTarget(tag->transform());
  currentWaitingSeat = secondSeat;
}

void Tutorial::StepSecondSeatBought() {
  if (!TagUnlocked(1)) return;
  // The stand has been inactive since Start, so it is switched on before the camera is sent to it.
  ShowStand();
  if (Wired(upgradeStand, *this, "upgradeStand")) SetCameraTarget(upgradeStand->transform());
  // An index of 0 hides every entry: the stand is there to visit, and the first entry follows with
  // the next step.
  ShowUpgradeMenu(0);
  currentTutorialStep = 5;
  Report(4, "TutorialStep:4");
}

void Tutorial::StepShopProgress() {
  SetClientArrivals(3, 3);
  // The step before left the arrow at the stand. Once it has been switched off there, it moves
  // over the table; arrowShown makes that happen a single time, so it does not come back whenever
  // it is hidden.
  if (!arrowShown && Wired(arrow, *this, "arrow") && !arrow->activeSelf()) {
    arrowShown = true;
    PlaceArrowOverTable();
  }
  // Any one of three conditions moves on: both seats bought while the table's capacity is at most
  // 3, a wash running while a dirty towel is still carried, or 30 money in hand.
  const bool seatsBought =
      TagUnlocked(2) && TagUnlocked(3) && Wired(table, *this, "table") && table->currentCapacity <= kFewTowels;
  const bool washingDirty = Washing(washingMachine.get()) && Wired(stackmanager, *this, "stackmanager") &&
                            stackmanager->amountDirtyTowels >= 1;
  const bool rich = player && player->money >= kEnoughMoney;
  if (!seatsBought && !washingDirty && !rich) return;
  if (Wired(upgradeStand, *this, "upgradeStand")) SetCameraTarget(upgradeStand->transform());
  ShowUpgradeMenu(1);
  currentTutorialStep = 6;
  // Each routine offers one seat after its delay, so two are started for two seats.
  StartRoutine(ShowNewSeat());
  StartRoutine(ShowNewSeat());
  currentWaitingSeat = thirdSeat;
  Report(5, "TutorialStep:5");
}

void Tutorial::StepMoreSeatsBought() {
  // Two ways lead to the last step. This one needs both seats and at most 3 towels in the stack,
  // and offers two more seats. The one below needs only tag 3 and a table capacity of at least 3.
  // The return keeps both from running in the same frame.
  if (TagUnlocked(2) && TagUnlocked(3) && Wired(stackmanager, *this, "stackmanager") &&
      stackmanager->stackAmount() <= kFewTowels) {
    StartRoutine(ShowNewSeat());
    StartRoutine(ShowNewSeat());
    StartRoutine(ZoomOutCamera());
    StartRoutine(ShowHelper());
    currentTutorialStep = 7;
    Report(6, "TutorialStep:6");
    currentWaitingSeat = thirdSeat;
    return;
  }
  if (TagUnlocked(3) && Wired(table, *this, "table") && table->currentCapacity >= kFewTowels) {
    StartRoutine(ZoomOutCamera());
    StartRoutine(ShowHelper());
    currentTutorialStep = 7;
    Report(6, "TutorialStep:6");
  }
}

// Leaves the step as it is; the zoom-out switches the tutorial off when it ends.
void Tutorial::FinishTutorial() {
  SetClientTime(playClientTimeA, playClientTimeB);
  SetClientArrivals(playMaxStressClients, playMaxRandomExtraClients);
  if (SeatsZone* group = group0()) group->UnlockZone();
  if (Wired(firstZoneCollider, *this, "firstZoneCollider")) {
    firstZoneCollider->SetEnabled(true);
    // HideFirstZonePrice replaced the price with question marks, so the text is set again now that
    // the zone can be paid for.
    if (Wired(firstZone, *this, "firstZone")) firstZone->SetPriceText();
  }
  ShowUpgradeMenu(4);
  Report(7, "TutorialStep:7-Finished");
  if (gameObject().activeInHierarchy()) StartRoutine(ZoomOutCamera());
}

void Tutorial::SetCameraTarget(Transform& target) {
  PlaceArrow(target);
  if (Wired(guideCamera, *this, "guideCamera")) {
    // The aim is set before CameraTransition switches the camera on, so that it opens on this
    // target and not on the previous one.
    guideCamera->Follow = &target;
    guideCamera->LookAt = &target;
  }
  // A player who asked for a still screen keeps the view on the character; the arrow still
  // shows the way, and the steps keep their timing.
  if (gameObject().activeInHierarchy() && !engine().reducedMotion) StartRoutine(CameraTransition());
}

void Tutorial::ShowUpgradeMenu(int enabledIndex) {
  for (int i = 0; i < static_cast<int>(upgradeMenu.size()); ++i) {
    // An index beyond the list shows all of it. A null entry is skipped but keeps its place in the
    // count.
    if (upgradeMenu[i]) upgradeMenu[i]->SetActive(i < enabledIndex);
  }
}

void Tutorial::SetTutorialStep(int n) {
  // Replays the steps up to n - 2: for n = 4 MakeStep runs for 0, 1 and 2, and for n = 1 not at
  // all. What belongs to n itself is left to UnlockSeats.
  for (int i = 0; i < std::min(kLastReplayedStep, n - 1); ++i) MakeStep(i);
  currentTutorialStep = n;
  if (n >= 1) {
    if (Wired(money, *this, "money")) money->SetActive(false);
    ShowStand();
  }
  UnlockSeats(n);
}

// Repeats lasting effects of finished step i without its camera move or its report, so a restored
// game does not play the guidance again. Case 3, for example, sets the watched seat as StepWashed
// does.
void Tutorial::MakeStep(int i) {
  if (i >= 2) ShowStand();
  switch (i) {
    case 0:
      currentWaitingSeat = firstSeat;
      if (Wired(unlockTable, *this, "unlockTable")) unlockTable->UnlockObject();
      HideFirstZonePrice();
      SpawnOneClient();
      if (ClientManager::Instance) ClientManager::Instance->maxStressClients = 1;
      break;
    case 3: currentWaitingSeat = secondSeat; break;
    case 4:
      ShowStand();
      ShowUpgradeMenu(0);
      break;
    case 5:
      SetClientArrivals(3, 3);
      arrowShown = true;
      ShowUpgradeMenu(1);
      currentWaitingSeat = thirdSeat;
      break;
    default: break;
  }
  HideArrow();
}

void Tutorial::UnlockSeats(int n) {
  switch (n) {
    case 1:
    case 3: StartRoutine(ShowNewSeat()); break;
    case 2:
    case 4: break;
    case 5:
      StartRoutine(ShowNewSeat());
      StartRoutine(ShowNewSeat());
      break;
    // A game saved at step 6 gets the ending straight away, though the step number stays 6. Its
    // two seats are offered at once, without the delay used for the earlier steps.
    case 6:
      FinishTutorial();
      if (Wired(extraMoney, *this, "extraMoney")) extraMoney->SetActive(false);
      ShowUpgradeMenu(4);
      OfferNextSeat();
      OfferNextSeat();
      break;
    default:
      if (n >= 7) FinishTutorial();
      break;
  }
}

Routine Tutorial::CameraTransition() {
  // Switching the camera's object on and off is the whole move: it outranks vcam, so the view goes
  // to the target and returns when the guide time is over.
  if (Wired(guideCamera, *this, "guideCamera")) guideCamera->gameObject().SetActive(true);
  co_await WaitForSeconds{kGuideTime};
  if (Wired(guideCamera, *this, "guideCamera")) guideCamera->gameObject().SetActive(false);
}

Routine Tutorial::ShowNewSeat() {
  co_await WaitForSeconds{kNewSeatDelay};
  OfferNextSeat();
}

Routine Tutorial::ShowHelper() {
  // The ending comes first, so the guests and the first zone are already set for normal play while
  // the look at the stand waits 3 seconds.
  FinishTutorial();
  co_await WaitForSeconds{kHelperDelay};
  if (Wired(extraMoney, *this, "extraMoney")) extraMoney->SetActive(true);
  if (Wired(upgradeStand, *this, "upgradeStand")) SetCameraTarget(upgradeStand->transform());
  ShowUpgradeMenu(4);
}

// Eases towards a little past the final view so that it arrives at 65 in finite time.
Routine Tutorial::ZoomOutCamera() {
  while (true) {
    const float fov = fieldOfView();
    if (fov >= maxFOV) {
      SetFieldOfView(maxFOV);
      SetEnabled(false);
      co_return;
    }
    // With the default 65 the aim is 68.25. From 50, a frame of 0.02 s covers 1 percent of the gap
    // of 18.25, about 0.18 degrees; at 65 the gap is still 3.25, so the steps do not fade to
    // nothing.
    const float f = Mathf::Lerp(fov, maxFOV * kZoomOvershoot, Time::deltaTime() * kZoomRate);
    // Both cameras get the same value, so the width of the view does not jump when the guide
    // camera goes on or off.
    if (Wired(guideCamera, *this, "guideCamera")) guideCamera->lens.FieldOfView = f;
    if (Wired(vcam, *this, "vcam")) vcam->lens.FieldOfView = f;
    co_await waitFrame;
  }
}

void Tutorial::Report(int score, const char* label) const { Analytics::GameFinished(true, score, label); }

SeatsZone* Tutorial::group0() const {
  if (!Wired(seatsManager, *this, "seatsManager") || seatsManager->seatsZones.empty()) return nullptr;
  return seatsManager->seatsZones[0];
}

// Gives null when the group is absent or k is past its end, and callers check for that. k must be
// 0 or more.
UnlockableObject* Tutorial::Tag(int k) const {
  const SeatsZone* group = group0();
  if (!group || k >= static_cast<int>(group->seats.size())) return nullptr;
  return group->seats[k];
}

// A tag that cannot be found counts as not bought, so a step waiting for it stays where it is.
bool Tutorial::TagUnlocked(int k) const {
  const UnlockableObject* tag = Tag(k);
  return tag && tag->unlocked();
}

void Tutorial::OfferNextSeat() const {
  if (SeatsZone* group = group0()) group->UnlockNewSeat(1);
}

void Tutorial::PlaceArrow(Transform& target) {
  if (!Wired(arrow, *this, "arrow")) return;
  // Moved before it is switched on, so it does not show up at its old place first.
  arrow->transform().SetPosition(target.position() + arrowOffset);
  arrow->SetActive(true);
}

void Tutorial::PlaceArrowOverTable() {
  if (Wired(table, *this, "table")) PlaceArrow(table->transform());
}

void Tutorial::HideArrow() {
  if (Wired(arrow, *this, "arrow")) arrow->SetActive(false);
}

void Tutorial::ShowStand() {
  if (Wired(upgradeStand, *this, "upgradeStand")) upgradeStand->gameObject().SetActive(true);
}

void Tutorial::HideFirstZonePrice() {
  if (Wired(firstZone, *this, "firstZone") && firstZone->priceText) firstZone->priceText->text = "??";
}

void Tutorial::SpawnOneClient() const {
  if (ClientManager::Instance) ClientManager::Instance->SpawnOneClient();
}

void Tutorial::SetClientArrivals(int maxStress, int maxRandomExtra) {
  if (!ClientManager::Instance) return;
  ClientManager::Instance->maxStressClients = maxStress;
  ClientManager::Instance->maxRandomExtraClients = maxRandomExtra;
}

void Tutorial::SetClientTime(float maxClientTime, float minClientTime) {
  if (!Settings::Instance) return;
  Settings::Instance->maxClientTime = maxClientTime;
  Settings::Instance->minClientTime = minClientTime;
}

// Without a vcam this reads as fully zoomed out, which lets ZoomOutCamera end on its first pass
// instead of looping without end.
float Tutorial::fieldOfView() const { return vcam ? vcam->lens.FieldOfView : maxFOV; }

void Tutorial::SetFieldOfView(float fov) {
  if (Wired(vcam, *this, "vcam")) vcam->lens.FieldOfView = fov;
}

}  // namespace lido
