#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Animator;
class DestinationSetter;
class GameObject;
}  // namespace engine

namespace lido {

class ClientAIMovement;
class Seat;
class Settings;

// One beach guest: taken from the pool at the entrance, walks to a random free lounger,
// chills, pays in money pieces, and walks to the exit where it goes back to the pool.
// It steers only by moving its destination marker; the path agent does the walking.
class Client : public Behaviour {
 public:
  using Registry = Client;  // the spawner counts the guests still looking for a lounger

  enum class CurrentState : int32_t {
    Searching = 0,
    Chilling = 1,
    Leaving = 2,
  };

  Ref<DestinationSetter> destinationSetter;
  Ref<ClientAIMovement> clientAIMovement;
  WaitForEndOfFrame waitFrame;
  // Kept across visits.
  Ref<Seat> mTarget;
  Ref<Settings> settings;
  Ref<Animator> animator;
  // Set on occupying and never cleared.
  Ref<Seat> currentSeat;
  CurrentState mCurrentState = CurrentState::Searching;
  int searchCounter = 0;
  float activationTime = 0.f;
  int chillHash = 0;
  bool mWasChilling = false;
  // The destination marker; made on creation when the template brings none.
  Ref<GameObject> targetTransform;

  Client();

  void SearchTarget();
  void NoTarget();
  void GoHome();
  void ReachedEndOfPath();
  void OccupySeat(Seat& seat);
  void LeaveSeat();
  void SwitchState(CurrentState state);

  Routine Enabled();
  Routine WaitForReachedEnd();
  Routine WaitForSeat();
  Routine StayOnSeat();
  Routine MoveToPosition();
  Routine LeavePlace();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void SetStopped(bool stopped);
  void SetChill(bool chill);
  bool LieDown();
  void SetDestination(Vector3 position);

  RoutineHandle moveToPositionRoutine;
  // Set from the moment the guest gets up, so a slide still running does not lay it down again.
  bool gettingUp_ = false;
};

}  // namespace lido
