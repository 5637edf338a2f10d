#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class Player;
class Seat;
class SeatsManager;
class SeatsZone;
class Stackmanager;
class UnlockableObject;
class UpgradeStand;
class WashingMachine;

// The guided first play, steps 0 to 7: buy the table, serve and clean the first lounger, wash
// and fetch towels, buy the second lounger, open the shop, buy more loungers, then finish:
// the rest of the first group goes on offer, the first zone can be bought, the view zooms out.
// Each frame it checks the current step's goal; it works on seat group 0 only.
class Tutorial : public Behaviour {
 public:
  // What the guests do once the tutorial is over: the first and second value of their stay (as
  // SetClientTime takes them) and how many come at once. The level sets them.
  float playClientTimeA = 8.f;
  float playClientTimeB = 12.f;
  int playMaxStressClients = 3;
  int playMaxRandomExtraClients = 4;
  Ref<Player> player;
  // Disabled while the tutorial runs so that the first zone cannot be paid for.
  Ref<Collider> firstZoneCollider;
  Ref<UnlockableObject> firstZone;
  // The main virtual camera, the one that follows the character.
  Ref<VirtualCamera> vcam;
  Ref<GameObject> extraMoney;
  Ref<GameObject> arrow;
  Vector3 arrowOffset{0.f, 2.5f, 0.f};
  int currentTutorialStep = 0;
  Ref<UnlockableObject> unlockTable;
  Ref<WashingMachine> washingMachine;
  Ref<CleanTowelsTable> table;
  Ref<SeatsManager> seatsManager;
  Ref<Seat> firstSeat;
  Ref<Seat> secondSeat;
  Ref<Seat> thirdSeat;
  Ref<UpgradeStand> upgradeStand;
  Ref<Stackmanager> stackmanager;
  // Shop entries switched on from the front as the tutorial goes.
  std::vector<Ref<GameObject>> upgradeMenu;
  // Outranks vcam: while its object is active it frames the current target.
  Ref<VirtualCamera> guideCamera;
  // The starting money on the sand, gone once a saved game is past step 0.
  Ref<GameObject> money;
  // The main camera's field of view during and after the tutorial, in degrees: the level's.
  float minFOV = 50.f;
  float maxFOV = 65.f;

  // Restores step n of a saved game (only called for a step above 0).
  void SetTutorialStep(int n);
  void MakeStep(int i);
  void UnlockSeats(int n);
  void FinishTutorial();
  void SetCameraTarget(Transform& target);
  // Entry i of upgradeMenu is shown exactly when i < enabledIndex.
  void ShowUpgradeMenu(int enabledIndex);

  // What the step machine watches, for the hint line and the edge pointer.
  Seat* watchedSeat() const { return currentWaitingSeat.get(); }
  bool sawWashing() const { return waitForWash; }

  Routine ZoomOutCamera();
  Routine ShowHelper();
  Routine ShowNewSeat();
  Routine CameraTransition();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void StepTableBought();
  void StepSeatUsed();
  void StepSeatCleaned();
  void StepWashed();
  void StepSecondSeatBought();
  void StepShopProgress();
  void StepMoreSeatsBought();

  void Report(int score, const char* label) const;
  SeatsZone* group0() const;
  UnlockableObject* Tag(int k) const;
  bool TagUnlocked(int k) const;
  void OfferNextSeat() const;
  void PlaceArrow(Transform& target);
  void PlaceArrowOverTable();
  void HideArrow();
  void ShowStand();
  void HideFirstZonePrice();
  void SpawnOneClient() const;
  static void SetClientArrivals(int maxStress, int maxRandomExtra);
  static void SetClientTime(float maxClientTime, float minClientTime);
  float fieldOfView() const;
  void SetFieldOfView(float fov);

  Ref<Seat> currentWaitingSeat;
  bool arrowShown = false;
  bool waitForWash = false;
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
