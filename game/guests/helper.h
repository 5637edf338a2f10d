#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"
#include "game/guests/seat.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace lido {

class HelperAIPath;
class Settings;
class Stackmanager;

// A hired worker that does the player's round on its own: towels from the table, dirty
// loungers cleaned, clean towels laid, dirty towels to the washing machine. It only decides
// where to walk; the loungers, the table and the machine move the towels while it stands in
// their volumes.
class Helper : public Behaviour {
 public:
  enum class CurrentState : int32_t {
    cleaning = 0,
    wayToWash = 1,
    getTowel = 2,
    goingToSeat = 3,
    searching = 4,
  };

  Ref<Animator> animator;
  int speedKey = 0;
  int stackKey = 0;
  Ref<Stackmanager> stackmanager;
  Ref<Settings> settings;
  WaitForEndOfFrame waitFrame;
  // The destination marker the path agent follows.
  Ref<GameObject> target;
  Ref<HelperAIPath> aIPath;
  CurrentState currentState = CurrentState::searching;
  float timer = 0.f;
  Vector3 lastPos;

  Helper();

  void SwitchState(CurrentState next);
  // The lounger this helper cleaned says it is done.
  void CurrentSeatCleaned();

  Routine SearchNewTarget();
  Routine Cleaning();
  Routine WaitShortAfterTargetReached();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int maxStack() const;
  // Walks to a random one of the `count` loungers in this state.
  void Pick(Seat::currentState state, int count);
};

}  // namespace lido
