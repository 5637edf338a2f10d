#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class Image;
class ParticleEffect;
class SkinnedMeshRenderer;
}  // namespace engine

namespace lido {

class Client;
class MoneyPiece;
class Settings;
class Stackmanager;

// One sun lounger: a guest lies down here, chills, pays and leaves a dirty towel; a worker
// takes the dirty towel, cleans, and lays a clean towel from its stack. Nearly every change
// comes from something entering, staying in or leaving the lounger's trigger volume.
class Seat : public Behaviour {
 public:
  using Registry = Seat;  // guests and helpers look through the loungers whenever they choose one

  // The numbers are what the seat registry translates when it saves states.
  enum class currentState : int32_t {
    cleanNoTowel = 0,
    available = 1,
    reserved = 2,
    dirty = 3,
    cleaning = 4,
    occupied = 5,
  };

  int extraPayAmount = 0;
  // Replaced on creation by the first child of timerUI.
  Ref<GameObject> cleaningIcon;
  std::vector<Ref<GameObject>> moneyPositions;
  // Pieces thrown here that are not yet known to be picked up; they belong to the money pool.
  // A piece is listed by one lounger at most: the one it was last thrown to.
  std::vector<Ref<GameObject>> activeMoney;
  // Stacks of pieces the pool took back from here while they still lay on the sand, with no
  // other piece left here to carry them: the next piece thrown here brings them.
  int keptStacks = 0;
  Ref<ParticleEffect> cleaningPs;
  Ref<GameObject> warningImage;
  Ref<GameObject> sitDownPosition;
  Ref<Stackmanager> currentWorker;
  LayerMask workerLayer;
  LayerMask clientLayer;
  Ref<GameObject> cleanTowel;
  Ref<GameObject> dirtyTowel;
  Ref<GameObject> timerUI;
  Ref<Image> clientTimerImage;
  float cleaningTimer = 0.f;
  float cleaningStartTime = 0.f;
  currentState mCurrentState = currentState::cleanNoTowel;
  Ref<Settings> settings;
  float _stackCheckTimer = 0.f;
  // Blend shape 0 folds it: 0 fully open, 100 fully folded.
  Ref<SkinnedMeshRenderer> parasol;
  WaitForEndOfFrame waitFrame;

  // The loungers in a state, in the order FindObjectsOfType lists them: how many there are, and
  // the n-th of them. Together they make a random choice without building a list.
  static int CountInState(const Engine& engine, currentState state);
  static Seat* NthInState(const Engine& engine, currentState state, int n);

  void ChangeState(currentState newState);
  void OccupySeat(Client& c);
  void CleanSeat(bool isPlayer);
  void LeaveSeat();
  void PaySeat();
  void SetMoneyOnPosition(Vector3 from);
  // The pool hands this lounger's piece out again: it leaves the list, and if it still lies
  // here, its stacks pass to the newest piece still lying here (or wait in keptStacks).
  void LetGoOf(MoneyPiece& money);
  Routine OpenParasol(bool open);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void StartParasol(bool open);
  void StopCleaningEffect();
};

}  // namespace lido
